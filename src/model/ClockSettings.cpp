/*
 * Converts between the gateway's clock record and the system page: InitTime fills the page from
 * text fields, and BuildClockCommand makes a command line from the chosen values.
 */
#include "model/ClockSettings.h"

#include "model/NumberText.h"

#include <QStringList>

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

void ClockSettings::InitTime(const ClockRec &clock, const QString &emailMask, ClockPageValues &page)
{
    if (NumberText::wholeNumber(clock.Day) == 0 || NumberText::wholeNumber(clock.Month) == 0)
        return;
    const QDate date(NumberText::wholeNumber(QStringLiteral("20") + clock.Year),
                     NumberText::wholeNumber(clock.Month), NumberText::wholeNumber(clock.Day));
    if (!date.isValid())
        return;
    // Stored before the time is checked, so a bad time still leaves the new date on the page.
    page.date = date;
    const QTime time(NumberText::wholeNumber(clock.Hour), NumberText::wholeNumber(clock.Minute),
                     NumberText::wholeNumber(clock.Second));
    if (!time.isValid())
        return;
    page.time = time;
    page.weekday = weekdayIndex(date);
    // Bit 0 belongs to the first box: a mask of 5 sets boxes 0 and 2.
    const long long mask = NumberText::roundHalfEven(NumberText::value(emailMask));
    for (int i = 0; i < ClockPageValues::EmailBoxes; ++i)
        page.email[i] = (mask >> i) & 1;
}

QString ClockSettings::BuildClockCommand(const QDate &date, int weekday, const QTime &time)
{
    const int day = weekday >= 0 ? weekday : weekdayIndex(date);
    // Sunday 7 March 2027 at 09:05, with no weekday chosen, gives C_CLK07,03,27,1,09,05.
    const QStringList fields{twoDigits(date.day()),        twoDigits(date.month()),
                             twoDigits(date.year() % 100), QString::number(day + 1),
                             twoDigits(time.hour()),       twoDigits(time.minute())};
    return QStringLiteral("C_CLK") + fields.join(u',');
}
