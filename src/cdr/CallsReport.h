#pragma once

#include "cdr/CallsDatabase.h"
#include "cdr/CdrRec.h"

#include <QObject>
#include <QString>

class Console;

// The gateway's call-record database as the download and the calls page use it: the pending
// store of a record and its confirmation, the running total, the clearing, and the automatic
// export at the record limit, which runs from the event loop and never inside a parsed line.
class CallsReport : public QObject
{
    Q_OBJECT

public:
    explicit CallsReport(Console &console, QObject *parent = nullptr);

    // The database of the gateway in use; a path is chosen for records of a gateway whose
    // serial number is not known yet.
    QString databasePath();

    bool storePending(const CdrRec &record);
    // True when the pending record is now stored; the list is told and the limit checked.
    bool confirmPending(const CdrRec &record);
    void dropPending();
    QString lastError() const { return m_db.lastError(); }

    // Every row of the database at path; the row count as text, "" when it cannot be read.
    QString BuildCDRList(const QString &path, const CallsDatabase::JoinedRowFn &row);
    // Deletes the database file; the list is emptied and the total is "0".
    bool clearCalls();
    // Closes the connection so that the file can be copied.
    void closeDatabase() { m_db.close(); }

    // The automatic export; true when a file was written and the database cleared.
    bool SaveCDRFile();

private:
    bool openFor(const QString &path);
    void checkLimit();
    bool exportOnce(const QString &folder);
    QString exportFolder();

    Console &console;
    CallsDatabase m_db;
    bool exportQueued = false;
};
