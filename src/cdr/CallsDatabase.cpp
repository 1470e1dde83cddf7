#include "cdr/CallsDatabase.h"

#include "model/OwnerOnly.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

QString nextConnectionName()
{
    static std::atomic<int> serial{0};
    return QStringLiteral("cdr-%1").arg(++serial);
}

QString joined(const QString &pattern, const QString &separator = QStringLiteral(", "))
{
    QStringList parts;
    for (const QString &column : CallsDatabase::columnNames())
        parts.append(pattern.arg(column));
    return parts.join(separator);
}

// The connection's own SQLite handle, null when the driver is not SQLite's.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

const QStringList &CallsDatabase::columnNames()
{
    static const QStringList names{QStringLiteral("port"),
                                   QStringLiteral("sim"),
                                   QStringLiteral("Direction"),
                                   QStringLiteral("TypeOfCall"),
                                   QStringLiteral("SimID"),
                                   QStringLiteral("Dialed_CLI"),
                                   QStringLiteral("Calling_Redirect"),
                                   QStringLiteral("OriginateTime"),
                                   QStringLiteral("AnswerTime"),
                                   QStringLiteral("DisconnectTime"),
                                   QStringLiteral("Duration"),
                                   QStringLiteral("ClearCause"),
                                   QStringLiteral("ReleaseCause"),
                                   QStringLiteral("RSSI"),
                                   QStringLiteral("BCCH"),
                                   QStringLiteral("OperatorID")};
    return names;
}

CallsDatabase::CallsDatabase() : m_connection(nextConnectionName()) {}

CallsDatabase::~CallsDatabase()
{
    close();
}

bool CallsDatabase::open(const QString &path)
{
    if (m_open && path == m_path)
        return true;
    close();
    m_path = path;
    // SQLite gives its journal the permissions of the database file.
    OwnerOnly::prepare(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        // A file another process holds locked fails at once instead of holding the event loop.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open())
            return fail(db.lastError().text());
    }
    m_open = true;
    useWriteAheadLog();
    if (!createTable() || !countRows())
        return false;
    m_insert = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection, false));
    const QString marks = QStringLiteral("?,").repeated(columnNames().size()).chopped(1);
    if (!m_insert->prepare(QStringLiteral("INSERT INTO CDR (") + joined(QStringLiteral("%1")) +
                           QStringLiteral(") VALUES (") + marks + u')'))
        return fail(m_insert->lastError().text());
    return true;
}

void CallsDatabase::close()
{
    if (m_pending)
        rollbackPending();
    m_insert.reset();
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_open = false;
    m_rows = 0;
}

// A commit syncs the log once instead of journal, folder and file four times, and a confirmed
// record still outlasts a power loss. A file that cannot take the log (locked, or on a file
// system without shared memory) keeps its rollback journal.
void CallsDatabase::useWriteAheadLog()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

bool CallsDatabase::createTable()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    const QString columns = joined(QStringLiteral("%1 TEXT NOT NULL DEFAULT ''"));
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS CDR (") + columns + u')'))
        return fail(query.lastError().text());
    return true;
}

bool CallsDatabase::countRows()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM CDR")) || !query.next())
        return fail(query.lastError().text());
    m_rows = query.value(0).toLongLong();
    return true;
}

bool CallsDatabase::fail(const QString &error)
{
    m_error = error;
    close();
    return false;
}

bool CallsDatabase::insertPending(const QStringList &values)
{
    if (!m_open || m_pending)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        m_error = db.lastError().text();
        return false;
    }
    // A null text would bind as NULL, which the columns refuse: an empty field is "".
    for (int i = 0; i < columnNames().size(); ++i)
        m_insert->bindValue(i, values.value(i).isNull() ? QStringLiteral("") : values.value(i));
    if (!m_insert->exec()) {
        m_error = m_insert->lastError().text();
        db.rollback();
        return false;
    }
    m_pending = true;
    return true;
}

bool CallsDatabase::commitPending()
{
    if (!m_pending)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    m_pending = false;
    if (!db.commit()) {
        m_error = db.lastError().text();
        db.rollback();
        return false;
    }
    ++m_rows;
    return true;
}

void CallsDatabase::rollbackPending()
{
    if (!m_pending)
        return;
    m_pending = false;
    QSqlDatabase::database(m_connection, false).rollback();
}

bool CallsDatabase::readAll(const RowFn &row)
{
    return readJoined([&row](const QString &joined, const QStringList &fields) {
        row(joined.isNull() ? fields : joined.split(FieldSeparator));
    });
}

// The rows are stepped through SQLite itself, as its own tool does: the texts of a row go into
// one buffer, which becomes one string, instead of a value object per field.
bool CallsDatabase::readJoined(const JoinedRowFn &row)
{
    return readUtf8([&row](QByteArrayView joined, const QStringList &fields) {
        row(joined.isNull() ? QString() : QString::fromUtf8(joined), fields);
    });
}

bool CallsDatabase::readUtf8(const Utf8RowFn &row)
{
    if (!m_open)
        return false;
    sqlite3 *handle = handleOf(QSqlDatabase::database(m_connection, false));
    const QByteArray sql = (QStringLiteral("SELECT ") + joined(QStringLiteral("%1")) +
                            QStringLiteral(" FROM CDR ORDER BY rowid"))
                               .toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (!handle || sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement,
                                      nullptr) != SQLITE_OK)
        return readFailed(handle);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finalize(statement,
                                                                          sqlite3_finalize);
    QByteArray buffer;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        joinRow(statement, buffer, row);
    return step == SQLITE_DONE || readFailed(handle);
}

// A row with a field that holds the separator goes as its list of fields.
void CallsDatabase::joinRow(sqlite3_stmt *statement, QByteArray &buffer, const Utf8RowFn &row)
{
    buffer.resize(0);
    bool separated = false;
    for (int i = 0; i < columnNames().size(); ++i) {
        if (i > 0)
            buffer += char(FieldSeparator.unicode());
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
        const int size = sqlite3_column_bytes(statement, i);
        separated = separated || (size > 0 && std::memchr(text, FieldSeparator.unicode(), size));
        buffer.append(text, size);
    }
    if (!separated) {
        row(buffer, QStringList());
        return;
    }
    QStringList fields;
    for (int i = 0; i < columnNames().size(); ++i) {
        fields.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)),
                              sqlite3_column_bytes(statement, i)));
    }
    row(QByteArrayView(), fields);
}

bool CallsDatabase::readFailed(sqlite3 *handle)
{
    m_error =
        handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("no SQLite connection");
    return false;
}

// A log or journal left behind by a crash would be read into the next file of that name.
bool CallsDatabase::removeFile(const QString &path)
{
    if (m_path == path)
        close();
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = path + QLatin1String(suffix);
        if (QFile::exists(companion))
            QFile::remove(companion);
    }
    return !QFile::exists(path) || QFile::remove(path);
}
