#pragma once

#include "cdr/AwaitingMarks.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

// The gateway's call-record database: one SQLite file with the table CDR of sixteen text
// columns and the marks of the records awaiting their confirmation (AwaitingMarks). One
// connection at a time, bound to one path. The file keeps SQLite's rollback journal and every
// commit is synced to the disk before it returns, so a committed row is in the file itself,
// where any copy of the file and any other program find it.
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
    // A piece of the file's bytes; false stops the reading.
    using ChunkFn = std::function<bool(QByteArrayView chunk)>;

    static const QStringList &columnNames();
    // The column names, each put into pattern as %1, joined by ", ".
    static QString columnsAs(QStringView pattern);
    // The message SQLite gave, or Qt's text when it gave none.
    static QString errorText(const QSqlError &error);
    // The text bound for a field: a null text would bind as NULL, which the columns refuse.
    static QString boundText(const QString &value)
    {
        return value.isNull() ? QStringLiteral("") : value;
    }
    // The rows of table CDR in the file at path, read without changing the file; -1 when it
    // cannot be read.
    static qint64 rowsIn(const QString &path);

    CallsDatabase();
    ~CallsDatabase();
    CallsDatabase(const CallsDatabase &) = delete;
    CallsDatabase &operator=(const CallsDatabase &) = delete;

    // Opens path (creating the file and the tables when missing) unless it is open already.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    QString lastError() const { return m_error; }
    // Rows in the file, kept as a running count from the open on.
    qint64 rowCount() const { return m_rows; }
    // The row stored last; 0 while the table is empty.
    qint64 lastRow() const { return m_lastRow; }

    // Stores values as a new row and marks it as controller's record recordId awaiting its
    // confirmation, in one transaction that is on the disk when this returns true.
    bool store(const QString &controller, const QString &recordId, const QStringList &values);
    // True when controller's record awaiting its confirmation is recordId with these values.
    bool isAwaiting(const QString &controller, const QString &recordId,
                    const QStringList &values) const;
    // The gateway confirmed controller's record: its mark is cleared. The row it marked, 0 when
    // that row left the file, -1 when no record of controller awaited its confirmation.
    qint64 confirm(const QString &controller) { return m_marks.clear(controller); }
    // The cleared marks leave the file now instead of with the next store.
    bool writeConfirmations();

    // Every row in stored order, read forward only; false when the file cannot be read.
    bool readAll(const RowFn &row);
    bool readJoined(const JoinedRowFn &row);
    bool readUtf8(const Utf8RowFn &row);
    // The file's bytes, read through the connection's own file while it holds a read lock, so
    // no other program writes in between; rows gets the rows they hold.
    bool readFile(const ChunkFn &chunk, qint64 &rows);
    // Closes the connection and deletes the file with its journal; true when the file is gone.
    // With keepMarks the records still awaiting their confirmation are marked again in a new
    // file of that name, so the gateway's sending one again is still known.
    bool removeFile(const QString &path, bool keepMarks = false);

private:
    QSqlDatabase connection() const;
    bool useRollbackJournal();
    bool createTable();
    bool countRows();
    bool prepareInsert();
    bool inTransaction(const std::function<bool()> &work);
    bool insertRow(const QStringList &values);
    bool markAgain(const QString &path, const QHash<QString, AwaitingMarks::Mark> &marks);
    static void joinRow(sqlite3_stmt *statement, QByteArray &buffer, const Utf8RowFn &row);
    bool countInto(qint64 &rows);
    bool readBytes(sqlite3 *handle, const ChunkFn &chunk);
    bool readFailed(sqlite3 *handle);
    bool failed(const QSqlError &error);
    bool fail(const QString &error);

    QString m_connection;
    QString m_path;
    QString m_error;
    bool m_open = false;
    qint64 m_rows = 0;
    qint64 m_lastRow = 0;
    std::unique_ptr<QSqlQuery> m_insert;
    AwaitingMarks m_marks;
};
