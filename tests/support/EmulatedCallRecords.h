#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class GatewayEmulator;

// The emulated gateway's call records: a store per controller key ("11" to "83"), answered as
// the gateway does: "R_CDRkk,2" gives "A_CDRkk,2,n", "R_CDRkk,1" the next record (flags 255
// when none is left), "C_CDRkk,2,id" drops that record and confirms with "OK#kk". Tests can
// make it slow and misbehave in the ways a real link does.
class EmulatedCallRecords
{
public:
    struct Record
    {
        QString id;
        QString flags;
        QString fields; // the comma-separated fields after the flags
    };
    enum class Confirm
    {
        Normal,  // one "OK#kk"
        Refuse,  // the record is kept, no "OK#"
        Twice,   // "OK#kk" twice
        MidLine, // "xOK#kk": the marker not at the start
        Lost,    // the record is dropped, its "OK#" lost on the way
        HangUp,  // the record is kept and the link closes, no "OK#"
    };

    explicit EmulatedCallRecords(GatewayEmulator &gateway);

    void addRecord(const QString &key, const Record &record);
    // count records of key, ids from firstId, with flags 137 and a full field set.
    void addRecords(const QString &key, int count, int firstId = 1);
    // count calls on each of the 16 controllers, of every direction, SIM and kind, made in the
    // hours before end; the same arguments give the same records.
    void addSampleRecords(int count, const QDateTime &end);
    int recordCount(const QString &key) const { return m_store.value(key).size(); }
    // Record answers stop after this many (-1: never).
    void stopAfter(int records) { m_answersLeft = records; }
    void setConfirm(Confirm confirm) { m_confirm = confirm; }
    // A record answer comes recordDelay ms after its request, a confirmation confirmDelay ms
    // after its acknowledgement (0: at once, in the same write as the line before).
    void setDelays(int recordDelay, int confirmDelay)
    {
        m_recordDelay = recordDelay;
        m_confirmDelay = confirmDelay;
    }
    // After this many confirmations the gateway closes the link (-1: never).
    void closeAfterConfirmations(int count) { m_closeAfter = count; }
    // A line of a full record answer for key and record.
    static QString recordLine(const QString &key, const Record &record);
    // A time as the gateway stamps it: second, minute, hour, day, weekday (1 Sunday), month,
    // two-digit year.
    static QString stamp(const QDateTime &time);

private:
    QStringList countAnswer(const QString &arguments) const;
    QStringList recordAnswer(const QString &arguments);
    QStringList commit(const QString &arguments);
    QStringList confirmation(const QString &key);
    QStringList later(int delay, const QStringList &lines);

    GatewayEmulator &m_gateway;
    QHash<QString, QList<Record>> m_store;
    int m_answersLeft = -1;
    int m_closeAfter = -1;
    Confirm m_confirm = Confirm::Normal;
    int m_recordDelay = 0;
    int m_confirmDelay = 0;
};
