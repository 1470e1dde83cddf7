#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

class GatewayEmulator;

// The emulated gateway's settings: the radio module of every port, the settings and time
// table of every SIM and the ISDN line. It answers "R_MOD", "R_SIM" and "R_ISD" from that state and
// applies "C_SIM", "C_MOD", "C_ISD" and "C_CLK" to it, as the gateway does: an empty field of a
// write keeps the value. Every "C_" word it knows is answered "OK" unless a test says otherwise.
class EmulatedSettings
{
public:
    static constexpr int Ports = 32;
    static constexpr int Slots = 4;
    static constexpr int SimFields = 19;
    static constexpr int ModuleFields = 12;
    static constexpr int IsdnFields = 11; // without the ISM version

    enum class Reply
    {
        Ok,
        Error,
        Silent
    };
    // The module makers as the module answer names them.
    inline static const QString WaveCom = QStringLiteral("0");
    inline static const QString Siemens = QStringLiteral("2");

    explicit EmulatedSettings(GatewayEmulator &gateway);

    // Port 1 to 32 as board and position ("11" is port 1, "84" port 32); slot 1 to 4.
    static QString portKey(int port);

    // The module answer's fields after the key: kind, CDMA number, third field, day restore,
    // TX, RX, min and max digits, pause, send complete, relax (20 ms steps), options.
    QStringList module(int port) const { return m_modules[port - 1]; }
    void setModuleKind(int port, const QString &kind) { m_modules[port - 1][0] = kind; }
    // A CDMA module with its number.
    void setCdma(int port, const QString &number);
    void setModuleField(int port, int field, const QString &value);

    // The SIM answer's 19 fields after the key.
    QStringList sim(int port, int slot) const { return m_sims[simIndex(port, slot)]; }
    void setSimField(int port, int slot, int field, const QString &value);

    // Network access to numbering plan, as the write command carries them.
    QStringList isdn() const { return m_isdn; }
    void setIsdn(const QStringList &fields) { m_isdn = fields; }
    QString ismVersion() const { return m_ismVersion; }
    void setIsmVersion(const QString &version) { m_ismVersion = version; }

    // How a "C_" word is answered; a word not known before is added, answering only.
    void setReply(const QString &word, Reply reply);
    // The link-mode switches received, in order ("C_COM", "C_NET").
    QStringList modeSwitches() const { return m_modeSwitches; }

private:
    using Apply = void (EmulatedSettings::*)(const QString &);

    void answerWrite(const QString &word, Apply apply);
    QStringList answerModule(const QString &key) const;
    QStringList answerSim(const QString &key) const;
    QStringList answerIsdn() const;
    void applySim(const QString &arguments);
    void applyModule(const QString &arguments);
    void applyIsdn(const QString &arguments);
    void applyClock(const QString &arguments);
    static void merge(QStringList &target, const QStringList &fields, int from);
    static int portOf(const QString &digits);
    static int simIndex(int port, int slot) { return (port - 1) * Slots + (slot - 1); }

    GatewayEmulator &m_gateway;
    std::array<QStringList, Ports> m_modules;
    std::array<QStringList, Ports * Slots> m_sims;
    QStringList m_isdn;
    QString m_ismVersion = QStringLiteral("ISM 1.4");
    QHash<QString, Reply> m_replies;
    QStringList m_modeSwitches;
};
