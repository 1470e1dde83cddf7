#include "cdr/CallsDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

QString nextConnectionName()
{
    static std::atomic<int> serial{0};
    return QStringLiteral("cdr-%1").arg(++serial);
}

QString joined(const QString &pattern)
{
    QStringList parts;
    for (const QString &column : CallsDatabase::columnNames())
        parts.append(pattern.arg(column));
    return parts.join(QStringLiteral(", "));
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
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        // A file another process holds locked fails at once instead of holding the event loop.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open())
            return fail(db.lastError().text());
    }
    m_open = true;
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
    if (!m_open)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT ") + joined(QStringLiteral("%1")) +
                    QStringLiteral(" FROM CDR ORDER BY rowid"))) {
        m_error = query.lastError().text();
        return false;
    }
    QStringList values;
    while (query.next()) {
        values.clear();
        for (int i = 0; i < columnNames().size(); ++i)
            values.append(query.value(i).toString());
        row(values);
    }
    return query.lastError().type() == QSqlError::NoError;
}

bool CallsDatabase::removeFile(const QString &path)
{
    if (m_path == path)
        close();
    return !QFile::exists(path) || QFile::remove(path);
}
