#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class GatewayEmulator;

// The emulated gateway's time-slot tables: port and B-channel allocation, mode, waiting time,
// number modification, clearing causes, the 512-row prefix table, the access-to-E1 mode and
// its 1024 rows, and the DELA tables with their switch. Reads answer from the tables; writes
// change them and are answered "OK", or "ERROR" for a write a test refuses. "C_RBT" is taken
// without dropping the link.
class EmulatedTimeSlots
{
public:
    static constexpr int Ports = 32;
    static constexpr int PrefixRows = 512;
    static constexpr int AccessRows = 1024;
    static constexpr int BlockRows = 8;

    struct Port
    {
        QString enabled = QStringLiteral("1");
        QString bch;
        QString group = QStringLiteral("0");
    };
    struct Channel
    {
        QString enabled = QStringLiteral("1");
        QString number;
    };
    struct DelaLine
    {
        QString kind; // "255" unlimited, else the waiting time
        QString number;
        QString extension;
    };

    explicit EmulatedTimeSlots(GatewayEmulator &gateway);

    std::array<Port, Ports> ports;
    std::array<Channel, Ports> channels;
    QString mode = QStringLiteral("0");
    QString waitingTime = QStringLiteral("30");
    QString numModMode = QStringLiteral("0");
    std::array<std::array<QString, 2>, 16> numModif;
    std::array<QString, 16> causes;
    std::array<std::array<QString, 3>, PrefixRows> prefixes;
    QString accessMode = QStringLiteral("0");
    std::array<std::array<QString, 2>, AccessRows> access; // flag, CLIP number
    QList<DelaLine> dela;
    QString delaFlag = QStringLiteral("1");
    QString delaFunction = QStringLiteral("0");
    // Writes that begin with one of these ("C_PRF02") are answered "ERROR" and not applied.
    QStringList refused;
    // Read words left unanswered.
    QStringList silent;

private:
    using Apply = void (EmulatedTimeSlots::*)(const QStringList &fields);

    void answerRead(const QString &word, QStringList (EmulatedTimeSlots::*lines)(const QString &));
    void answerWrite(const QString &word, Apply apply);
    QStringList numberModification(const QString &);
    QStringList port(const QString &key);
    QStringList channel(const QString &key);
    QStringList prefixBlocks(const QString &);
    QStringList accessBlocks(const QString &);
    QStringList delaLines(const QString &);
    void writePort(const QStringList &fields);
    void writeChannel(const QStringList &fields);
    void writeNumberModification(const QStringList &fields);
    void writePrefixes(const QStringList &fields);
    void writeAccess(const QStringList &fields);
    void writeDelaLine(const QStringList &fields);
    void deleteDelaLine(const QStringList &fields);

    GatewayEmulator &m_gateway;
};
