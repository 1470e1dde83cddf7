/*
 * Unfolds one port answer into a sequence of alarm records, and sums call counters across ports.
 * build() reuses a single record, changing its code and parameters between copies, so the order of
 * assignments matters as much as the order of records. total() works on captions alone and shares
 * nothing with it.
 */
#include "monitor/StsRecords.h"

#include "model/NumberText.h"

namespace {

constexpr int SimCount = 4;
constexpr int CallConnecting = 4;
constexpr int CallConnected = 8;

QString field(const QStringList &fields, int index)
{
    return index < fields.size() ? fields[index] : QString();
}

bool isPortKey(const QString &key)
{
    return key.size() >= 2 && key[0] >= u'0' && key[0] <= u'9' && key[1] >= u'0' && key[1] <= u'9';
}

// The first SIM reporting "SIM ready", 0 when none does.
int activeSim(const QStringList &fields)
{
    // SIM n has its state in field 2n and its counter in field 2n + 1, so SIM 3 uses fields 6 and
    // 7.
    for (int sim = 1; sim <= SimCount; ++sim) {
        if (field(fields, 2 * sim) == u"40")
            return sim;
    }
    return 0;
}

} // namespace

QList<QStringList> StsRecords::build(const QStringList &fields)
{
    const QString key = field(fields, 0);
    if (!isPortKey(key))
        return {};
    const int sim = activeSim(fields);
    QStringList record{
        QString(key[0]), QString(key[1]), QString::number(sim), field(fields, 1), {}, {}, {}};
    QList<QStringList> records{record};
    const auto add = [&](const QString &code) {
        record[3] = code;
        records.append(record);
    };
    record[4] = field(fields, 11);
    add(QStringLiteral("25"));
    record[4] = field(fields, 14);
    record[5] = field(fields, 10);
    record[6] = field(fields, 15);
    add(QStringLiteral("15"));
    // Without a ready SIM, only the state, "25" and "15" records are sent.
    if (sim == 0)
        return records;
    const QString counter = field(fields, 2 * sim + 1);
    record[4] = counter;
    add(QStringLiteral("104"));
    const double state = NumberText::value(field(fields, 1));
    if (state == 21 || state == 23 || state == 50) {
        record[4] = field(fields, 12);
        add(QStringLiteral("21"));
    }
    add(QStringLiteral("40"));
    const long long flags = NumberText::roundHalfEven(NumberText::value(field(fields, 13)));
    // The connecting bit wins when both are set: flags 12 give code "3".
    if (flags & CallConnecting) {
        add(QStringLiteral("3"));
    } else if (flags & CallConnected) {
        // p1 may hold the network identity by now, so the counter is put back.
        record[4] = counter;
        add(QStringLiteral("104"));
        add(QStringLiteral("4"));
    }
    return records;
}

QString TotalCounter::total(const QStringList &limitCaptions)
{
    long long seconds = 0;
    long long minutes = 0;
    // "Count:00012:45" gives 12 and 45; with "Count:00003:30" the sums are 15 and 75, shown as "16
    // :15".
    for (const QString &caption : limitCaptions) {
        seconds += NumberText::roundHalfEven(NumberText::value(caption.right(2)));
        minutes += NumberText::roundHalfEven(NumberText::value(caption.right(8).left(5)));
    }
    return QString::number(minutes + seconds / 60) + QStringLiteral(" :") +
           QString::number(seconds % 60).rightJustified(2, u'0');
}
