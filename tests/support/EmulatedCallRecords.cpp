#include "EmulatedCallRecords.h"

#include "GatewayEmulator.h"

#include <QTimer>

namespace {

const QString FullFields = QStringLiteral(
    "S%1,0551234%1,0559876,05301425041207,05301425041207,10321425041207,16,31,20,512,42501");

} // namespace

EmulatedCallRecords::EmulatedCallRecords(GatewayEmulator &gateway) : m_gateway(gateway)
{
    gateway.setAnswer(QStringLiteral("R_CDR"), [this](const QString &arguments) {
        return arguments.endsWith(QStringLiteral(",2")) ? countAnswer(arguments)
                                                        : recordAnswer(arguments);
    });
    gateway.setAnswer(QStringLiteral("C_CDR"),
                      [this](const QString &arguments) { return commit(arguments); });
}

void EmulatedCallRecords::addRecord(const QString &key, const Record &record)
{
    m_store[key].append(record);
}

void EmulatedCallRecords::addRecords(const QString &key, int count, int firstId)
{
    for (int i = 0; i < count; ++i) {
        const QString id = QString::number(firstId + i);
        addRecord(key, {id, QStringLiteral("137"), FullFields.arg(id)});
    }
}

QString EmulatedCallRecords::recordLine(const QString &key, const Record &record)
{
    return QStringLiteral("A_CDR") + key + QStringLiteral(",1,") + record.id + u',' + record.flags +
           u',' + record.fields;
}

QStringList EmulatedCallRecords::countAnswer(const QString &arguments) const
{
    const QString key = arguments.left(2);
    return {QStringLiteral("A_CDR") + key + QStringLiteral(",2,") +
            QString::number(recordCount(key))};
}

QStringList EmulatedCallRecords::recordAnswer(const QString &arguments)
{
    if (m_answersLeft == 0)
        return {};
    if (m_answersLeft > 0)
        --m_answersLeft;
    const QString key = arguments.left(2);
    const QList<Record> &records = m_store[key];
    if (records.isEmpty())
        return {recordLine(key, {QStringLiteral("0"), QStringLiteral("255"), QString()})};
    return {recordLine(key, records.first())};
}

QStringList EmulatedCallRecords::commit(const QString &arguments)
{
    const QStringList parts = arguments.split(u',');
    const QString key = parts.value(0);
    QList<Record> &records = m_store[key];
    if (m_confirm == Confirm::Refuse || records.isEmpty() || records.first().id != parts.value(2))
        return {};
    records.removeFirst();
    const QString ok = QStringLiteral("OK#") + key;
    if (m_closeAfter == 0)
        return {};
    if (m_closeAfter > 0 && --m_closeAfter == 0)
        QTimer::singleShot(0, &m_gateway, [this] { m_gateway.closeConnections(); });
    switch (m_confirm) {
    case Confirm::Twice:
        return {ok, ok};
    case Confirm::MidLine:
        return {u'x' + ok};
    default:
        return {ok};
    }
}
