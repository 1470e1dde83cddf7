#include "model/ClockSettings.h"

#include "model/NumberText.h"

#include <QStringList>

namespace {

int number(const QString &text)
{
    return int(NumberText::roundHalfEven(NumberText::value(text)));
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

void ClockSettings::InitTime(const ClockRec &clock, const QString &emailMask, ClockPageValues &page)
{
    if (number(clock.Day) == 0 || number(clock.Month) == 0)
        return;
    const QDate date(number(QStringLiteral("20") + clock.Year), number(clock.Month),
                     number(clock.Day));
    if (!date.isValid())
        return;
    page.date = date;
    const QTime time(number(clock.Hour), number(clock.Minute), number(clock.Second));
    if (!time.isValid())
        return;
    page.time = time;
    page.weekday = weekdayIndex(date);
    const long long mask = NumberText::roundHalfEven(NumberText::value(emailMask));
    for (int i = 0; i < ClockPageValues::EmailBoxes; ++i)
        page.email[i] = (mask >> i) & 1;
}

QString ClockSettings::BuildClockCommand(const QDate &date, int weekday, const QTime &time)
{
    const int day = weekday >= 0 ? weekday : weekdayIndex(date);
    const QStringList fields{twoDigits(date.day()),        twoDigits(date.month()),
                             twoDigits(date.year() % 100), QString::number(day + 1),
                             twoDigits(time.hour()),       twoDigits(time.minute())};
    return QStringLiteral("C_CLK") + fields.join(u',');
}
