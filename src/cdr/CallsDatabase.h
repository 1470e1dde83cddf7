#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

// The gateway's call-record database: one SQLite file with the table CDR of sixteen text
// columns. One connection at a time, bound to one path; the insert is prepared once per open.
// A record is written inside a transaction that stays open until the gateway confirms it
// (commitPending) or the exchange gives it up (rollbackPending), so an unconfirmed record never
// stays stored. The connection is closed before the file is copied or deleted.
class CallsDatabase
{
public:
    using RowFn = std::function<void(const QStringList &)>;
    static constexpr QChar FieldSeparator = u'\x1f';
    // A row as its sixteen fields joined by FieldSeparator; a row with a field that holds the
    // separator itself comes as the list of its fields instead, joined then being null.
    using JoinedRowFn = std::function<void(const QString &joined, const QStringList &fields)>;
    // The same with the joined row as the UTF-8 text the file holds.
    using Utf8RowFn = std::function<void(QByteArrayView joined, const QStringList &fields)>;

    static const QStringList &columnNames();

    CallsDatabase();
    ~CallsDatabase();
    CallsDatabase(const CallsDatabase &) = delete;
    CallsDatabase &operator=(const CallsDatabase &) = delete;

    // Opens path (creating the file and the table when missing) unless it is open already.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    QString lastError() const { return m_error; }
    // Rows in the file, kept as a running count from the open on.
    qint64 rowCount() const { return m_rows; }

    bool insertPending(const QStringList &values);
    bool hasPending() const { return m_pending; }
    bool commitPending();
    void rollbackPending();

    // Every row in stored order, read forward only; false when the file cannot be read.
    bool readAll(const RowFn &row);
    bool readJoined(const JoinedRowFn &row);
    bool readUtf8(const Utf8RowFn &row);
    // Closes the connection and deletes the file with its log; true when no file is left.
    bool removeFile(const QString &path);

private:
    void useWriteAheadLog();
    bool createTable();
    bool countRows();
    static void joinRow(sqlite3_stmt *statement, QByteArray &buffer, const Utf8RowFn &row);
    bool readFailed(sqlite3 *handle);
    bool fail(const QString &error);

    QString m_connection;
    QString m_path;
    QString m_error;
    bool m_open = false;
    bool m_pending = false;
    qint64 m_rows = 0;
    std::unique_ptr<QSqlQuery> m_insert;
};
