/*
 * Takes the gateway's live updates, each a key with a list of text fields, and writes them onto
 * the open windows through the console's sinks and the time-slot page. RealTimeUpdate picks a
 * handler by key, and the handler reads its fields by position. Port and B-channel updates are
 * first turned into a checked row index, shown on the time-slot page and then passed on to the
 * monitor, so one with a bad index reaches neither. Nothing is kept between updates.
 */
#include "link/RealTimeUpdater.h"

#include "link/Console.h"
#include "link/MonitorSink.h"
#include "model/GatewayData.h"
#include "model/NumberText.h"

#include <QDate>

namespace {

constexpr int Rows = 32;
constexpr int Weekdays = 7;
// The years the system page's date picker takes.
constexpr long long FirstYear = 1601;
constexpr long long LastYear = 9999;

const QString Slash = QStringLiteral("/");

// Takes a row index counted from 0. The test is made on the long long, before callers narrow the
// index to int.
bool isRow(long long i)
{
    return i >= 0 && i < Rows;
}

// Tests the lowest bit of the flags number: "5" gives true, "4" gives false.
bool bitZero(const QString &flags)
{
    return (NumberText::roundHalfEven(NumberText::value(flags)) & 1) != 0;
}

} // namespace

RealTimeUpdater::RealTimeUpdater(Console &console) : console(console)
{
    console.liveUpdate.attach(*this);
}

// The console is used here, so it must outlive this object.
RealTimeUpdater::~RealTimeUpdater()
{
    console.liveUpdate.detach(*this);
}

void RealTimeUpdater::RealTimeUpdate(const QString &sKey, const QStringList &fields)
{
    // A key that matches no branch is dropped without any effect.
    if (sKey == u"CLK")
        clock(fields);
    else if (sKey == u"SEL")
        allocation(fields);
    else if (sKey == u"PRT")
        port(fields);
    else if (sKey == u"BCH")
        channel(fields);
    else if (sKey == u"ALR" || sKey == u"SYS")
        toMonitor(sKey, fields);
    else if (sKey == u"CLM" || sKey == u"CLN")
        console.monitor->showCells(fields, sKey);
}

// The mode is compared exactly, so 3 or 1.5 gets the empty text, which allocation() takes as a
// sign to keep the caption already shown.
QString RealTimeUpdater::allocationCaption(double mode)
{
    if (mode == 0)
        return QStringLiteral("Static allocation of B-channels and Ports");
    if (mode == 1)
        return QStringLiteral("Cyclic allocation of B-channels and Ports");
    if (mode == 2)
        return QStringLiteral("Random allocation of B-channels and Ports");
    if (mode == 5)
        return QStringLiteral("By Prefixes Cyclic allocation of B-channels and Ports");
    if (mode == 6)
        return QStringLiteral("By Prefixes Random allocation of B-channels and Ports");
    return {};
}

QString RealTimeUpdater::field(const QStringList &fields, int i)
{
    // value() gives an empty string for an index past the end, so a short update reads as empty
    // fields instead of failing.
    return fields.value(i);
}

long long RealTimeUpdater::wholeNumber(const QString &text)
{
    return NumberText::roundHalfEven(NumberText::value(text));
}

// Day, month, two-digit year, weekday (1 Sunday to 7 Saturday), hour, minute.
void RealTimeUpdater::clock(const QStringList &fields)
{
    const QString day = field(fields, 0);
    const QString month = field(fields, 1);
    const QString year = field(fields, 2);
    const bool yearFirst = NumberText::value(console.data.Cdr.DateFormat) == 0;
    // For day 05, month 03, year 24 this gives 24/03/05 when the format is 0, and 05/03/24
    // otherwise.
    const QString date =
        yearFirst ? year + Slash + month + Slash + day : day + Slash + month + Slash + year;
    const QString hour = field(fields, 4);
    const QString minute = field(fields, 5);
    // The update carries no seconds, so each one sets them to zero.
    const QString second = QStringLiteral("00");
    console.systemClock->setClockCaptions({hour, minute, second, date});
    // The monitor gets day first whatever the date format setting says.
    console.monitorCaptions->setClockCaptions(
        {hour, minute, second, day + Slash + month + Slash + year});
    // A zero day or month still shows in the captions above, but leaves the date picker and the
    // weekday list as they are.
    if (NumberText::value(day) != 0 && NumberText::value(month) != 0)
        datePicker(fields);
}

void RealTimeUpdater::datePicker(const QStringList &fields)
{
    // Year "24" becomes 2024. An empty field leaves just 20, which the range check below turns
    // away.
    const long long year = wholeNumber(QStringLiteral("20") + field(fields, 2));
    if (year < FirstYear || year > LastYear)
        return;
    const QDate date(int(year), int(wholeNumber(field(fields, 1))),
                     int(wholeNumber(field(fields, 0))));
    // The range check covers the year only; this catches days such as 31 April, and the weekday
    // then stays unchanged too.
    if (!date.isValid())
        return;
    console.systemClock->setDtpDate(date);
    const long long weekday = wholeNumber(field(fields, 3));
    // The update counts weekdays from 1 and the list from 0, so 7 selects entry 6.
    if (weekday >= 1 && weekday <= Weekdays)
        console.systemClock->setCmbDay(int(weekday) - 1);
}

void RealTimeUpdater::allocation(const QStringList &fields)
{
    // The page's controls follow the mode in the data record, while the caption further down
    // follows the mode in the update.
    const double mode = NumberText::value(console.data.Gateway.AllocMode);
    if (mode >= 0 && mode <= 2) {
        tslPage->setTSLByPrefix(false);
        tslPage->setTSLStaticAvailable(true);
        tslPage->selectTSLMode(int(NumberText::roundHalfEven(mode)));
    } else if (mode == 5 || mode == 6) {
        // By-prefix modes have no static choice: 5 selects entry 1 (cyclic) and 6 entry 2
        // (random). A mode in neither branch leaves the page alone.
        tslPage->setTSLStaticAvailable(false);
        tslPage->setTSLByPrefix(true);
        tslPage->selectTSLMode(mode == 5 ? 1 : 2);
    }
    const QString caption = allocationCaption(NumberText::value(field(fields, 0)));
    if (!caption.isEmpty())
        console.monitorCaptions->setSysStatus(caption);
}

// Port key, flags, B-channel, prefix group.
void RealTimeUpdater::port(const QStringList &fields)
{
    const QString key = field(fields, 0);
    const long long board = wholeNumber(key.mid(0, 1));
    const long long position = wholeNumber(key.mid(1, 1));
    // A key that names no port ("05", "19") would otherwise land on another port's row.
    if (!GatewayData::validKey(int(board), int(position)))
        return;
    // Four positions to a board: key "23" is board 2, position 3, and gives row 1 * 4 + 3 - 1 = 6.
    const long long i = (board - 1) * 4 + position - 1;
    const QString bch = field(fields, 2);
    const QString caption = bch == u"31"   ? QStringLiteral("RESERVED1")
                            : bch == u"32" ? QStringLiteral("RESERVED2")
                                           : QStringLiteral("B-ch #") + bch;
    tslPage->setTSLPort(int(i), bitZero(field(fields, 1)), caption, bch,
                        NumberText::plain(NumberText::value(field(fields, 3))));
    toMonitor(QStringLiteral("PRT"), fields);
}

// B-channel number, flags, number.
void RealTimeUpdater::channel(const QStringList &fields)
{
    // B-channels count from 1 and rows from 0, so channels 1 to 32 fill rows 0 to 31.
    const long long i = wholeNumber(field(fields, 0)) - 1;
    if (!isRow(i))
        return;
    tslPage->setTSLChannel(int(i), bitZero(field(fields, 1)), field(fields, 2));
    toMonitor(QStringLiteral("BCH"), fields);
}

void RealTimeUpdater::toMonitor(const QString &sKey, const QStringList &fields)
{
    console.monitor->UpdateSimStatus(sKey, fields);
}
