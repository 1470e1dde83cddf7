#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

// Reads the records of one statement a slice per turn of the event loop, so the window stays
// responsive while a large table fills. Only a read-only connection is accepted; the values
// are bound, never pasted into the statement.
class CoolFlexRecordLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int SliceRecords = 32;

    explicit CoolFlexRecordLoader(QObject *parent = nullptr);

    // False, with the reason in error, when a load runs or the statement does not start. True
    // with isRunning() false when the statement gives no record.
    bool start(const QSqlDatabase &database, const QString &statement, const QVariantList &values,
               QString *error);
    bool isRunning() const { return m_timer.isActive(); }

signals:
    void header(const QStringList &fieldNames, int totalRecords);
    // position counts from 1.
    void record(int position, const QStringList &values);
    // error is empty when every record was read.
    void finished(const QString &error);

private:
    bool prepare(const QSqlDatabase &database, const QString &statement, const QVariantList &values,
                 QString *error);
    void readSlice();
    void finish(const QString &error);

    QSqlQuery m_query;
    QTimer m_timer;
    bool m_atRecord = false;
};
