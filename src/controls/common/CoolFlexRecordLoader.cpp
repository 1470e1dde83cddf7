/*
 * Runs one bound statement on a read-only connection and hands its records out through signals.
 * start() checks, executes, counts the records by moving to the last one and arms a zero-interval
 * timer. readSlice() then reads on from the first record at each timeout until next() fails, and
 * finish() reports the outcome. The query and m_atRecord carry the position between slices.
 */
#include "controls/common/CoolFlexRecordLoader.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {

bool isReadOnly(const QSqlDatabase &database)
{
    return database.connectOptions().contains(QStringLiteral("QSQLITE_OPEN_READONLY"));
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

CoolFlexRecordLoader::CoolFlexRecordLoader(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &CoolFlexRecordLoader::readSlice);
}

bool CoolFlexRecordLoader::start(const QSqlDatabase &database, const QString &statement,
                                 const QVariantList &values, QString *error)
{
    if (isRunning()) {
        setError(error, tr("A load is running."));
        return false;
    }
    if (!prepare(database, statement, values, error))
        return false;
    // last() also fails on an empty result, so the error tells the two apart: a valid one makes
    // start() fail, none makes it emit finished() before returning, without a header().
    if (!m_query.last()) {
        const QSqlError failure = m_query.lastError();
        m_query = QSqlQuery();
        if (failure.isValid()) {
            setError(error, failure.text());
            return false;
        }
        emit finished(QString());
        return true;
    }
    const int total = m_query.at() + 1;
    QStringList names;
    const QSqlRecord fields = m_query.record();
    for (int i = 0; i < fields.count(); ++i)
        names.append(fields.fieldName(i));
    m_atRecord = m_query.first();
    emit header(names, total);
    m_timer.start();
    return true;
}

bool CoolFlexRecordLoader::prepare(const QSqlDatabase &database, const QString &statement,
                                   const QVariantList &values, QString *error)
{
    if (!database.isOpen() || !isReadOnly(database)) {
        setError(error, tr("The records are read from an open, read-only database only."));
        return false;
    }
    m_query = QSqlQuery(database);
    if (!m_query.prepare(statement)) {
        setError(error, m_query.lastError().text());
        return false;
    }
    for (const QVariant &value : values)
        m_query.addBindValue(value);
    if (!m_query.exec()) {
        setError(error, m_query.lastError().text());
        return false;
    }
    return true;
}

void CoolFlexRecordLoader::readSlice()
{
    // With 70 records the slices hold 32, 32 and 6; the third finds no further record and finishes
    // in that same call.
    for (int n = 0; n < SliceRecords && m_atRecord; ++n) {
        QStringList values;
        for (int i = 0; i < m_query.record().count(); ++i)
            values.append(m_query.value(i).toString());
        // Taken before next() moves the query on, or a record would carry its successor's number.
        const int position = m_query.at() + 1;
        m_atRecord = m_query.next();
        emit record(position, values);
    }
    if (!m_atRecord)
        finish(m_query.lastError().isValid() ? m_query.lastError().text() : QString());
}

void CoolFlexRecordLoader::finish(const QString &error)
{
    // Timer and query are released before the signal, so a slot on finished() can call start()
    // again at once.
    m_timer.stop();
    m_query = QSqlQuery();
    emit finished(error);
}
