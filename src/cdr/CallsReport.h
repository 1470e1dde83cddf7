#pragma once

#include "cdr/CallsDatabase.h"
#include "cdr/CdrRec.h"

#include <QObject>
#include <QString>

class Console;

// The gateway's call-record database as the download and the calls page use it: the store of a
// record before it is acknowledged and its confirmation, the running total, the clearing, the
// copies of the file, and the automatic export at the record limit, which runs from the event
// loop and never inside a parsed line.
class CallsReport : public QObject
{
    Q_OBJECT

public:
    explicit CallsReport(Console &console, QObject *parent = nullptr);

    // The database of the gateway in use; a path is chosen for records of a gateway whose
    // serial number is not known yet.
    QString databasePath();

    // The record of controller (its key, "11" to "83") is on the disk and awaits its
    // confirmation: stored now, or stored before as the record the gateway sends again. False
    // when it cannot be stored.
    bool storeAwaiting(const QString &controller, const CdrRec &record);
    // The gateway confirmed controller's record: the list shows it unless it lists it already,
    // and the limit is checked. False when no record of controller awaited its confirmation.
    bool confirm(const QString &controller, const CdrRec &record);
    // The confirmations leave the file now instead of with the next store.
    void writeConfirmations() { m_db.writeConfirmations(); }
    QString lastError() const { return m_db.lastError(); }

    // Every row of the database at path; the row count as text, "" when it cannot be read.
    QString BuildCDRList(const QString &path, const CallsDatabase::JoinedRowFn &row);
    // Deletes the database file; the list is emptied and the total is "0".
    bool clearCalls();
    // A copy of the database at path as the console committed it, also while other programs
    // hold the file open; false when there is no such database or the copy fails.
    bool copyDatabase(const QString &path, const QString &target, bool replace);

    // The automatic export; true when a file holding every row was written and the database
    // cleared.
    bool SaveCDRFile();

private:
    bool openFor(const QString &path);
    bool listed(qint64 row) const;
    bool clearFile(bool keepMarks);
    void checkLimit();
    bool exportOnce(const QString &folder);
    bool exportCopy(const QString &name);
    bool exportText(const QString &name);
    bool exportCsv(const QString &file, qint64 &rows);
    bool exportXml(const QString &file, qint64 &rows);
    QString exportFolder();

    Console &console;
    CallsDatabase m_db;
    // The rows the list was read with: those of m_listedPath up to m_listedThrough.
    QString m_listedPath;
    qint64 m_listedThrough = 0;
    bool exportQueued = false;
};
