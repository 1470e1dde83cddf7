/*
 * Builds the "C_" line for a SIM key out of the panel's texts, either for a single SIM or as part
 * of a group write. Both public builders fill a Fields record and pass it to build, whose group
 * flag selects the ranges and the rules for leaving fields out. Checks come first, the key test
 * after them, and the blanking of excluded fields last. The panel is also written to: empty time
 * table entries receive their defaults there.
 */
#include "model/SimCommandBuilder.h"

#include "model/CommandText.h"
#include "model/NumberText.h"

#include <QStringList>

namespace {

using IncludeState::Cleared;
using IncludeState::Set;

// Indexes into panel.include. IncBcch governs rssi, timer and net ID together and, for a single
// SIM, the cell lock too.
constexpr int IncPhone = 0;
constexpr int IncPin = 1;
constexpr int IncCallerId = 2;
constexpr int IncBcch = 3;
constexpr int IncTimeTable = 4;

const QString EmptyTable = QStringLiteral(",,,,,,,,").repeated(SimPanelValues::Intervals);

// isDigit also accepts digits of other scripts, so the limit of 128 is what narrows the test to 0
// to 9.
bool twoDigits(const QString &text)
{
    return text.size() == 2 && text[0].isDigit() && text[0].unicode() < 128 && text[1].isDigit() &&
           text[1].unicode() < 128;
}

bool inRange(double v, double low, double high)
{
    return v >= low && v <= high;
}

// Values in the gaps fail, such as 125 or 511. 1000 passes for a single SIM but not for a group.
bool validLock(double v, bool group)
{
    return inRange(v, 0, 124) || inRange(v, 512, 885) || (!group && inRange(v, 975, 1024));
}

} // namespace

// Working copies of the texts, so that defaults and blanking in build do not change the caller's
// strings.
struct SimCommandBuilder::Fields
{
    QString phoneNumber;
    QString pin;
    QString callerId;
    QString callMinutes;
    QString cellLock;
    QString rssi;
    QString timer;
    QString netId;
};

BuildOutcome SimCommandBuilder::BuildSimCommand(const QString &key, const QString &phoneNumber,
                                                const QString &pin, const QString &callerId,
                                                const QString &callMinutes, const QString &cellLock,
                                                SimPanelValues &panel)
{
    Fields fields{phoneNumber, pin, callerId, callMinutes, cellLock, {}, {}, {}};
    return build(key, fields, panel, false);
}

BuildOutcome SimCommandBuilder::BuildGroupSimCommand(const QString &key, const QString &callerId,
                                                     const QString &callMinutes,
                                                     const QString &cellLock, SimPanelValues &panel)
{
    // Phone number and PIN come from the panel here and must be filled in already, because
    // unsafeField reads them from this record before clearExcluded decides whether they are sent.
    Fields fields{panel.phoneNumber, panel.pin, callerId, callMinutes, cellLock, {}, {}, {}};
    return build(key, fields, panel, true);
}

bool SimCommandBuilder::isSimKey(const QString &key)
{
    // "SIM843" passes; "SIM911" and "SIM150" do not.
    return key.size() == 6 && key.startsWith(QLatin1String("SIM")) && key[3] >= u'1' &&
           key[3] <= u'8' && key[4] >= u'1' && key[4] <= u'4' && key[5] >= u'1' && key[5] <= u'4';
}

BuildOutcome SimCommandBuilder::build(const QString &key, Fields &fields, SimPanelValues &panel,
                                      bool group)
{
    if (BuildOutcome unsafe = unsafeField(fields, panel, group); !unsafe.message.isEmpty())
        return unsafe;
    fields.rssi = QString::number(panel.bcchRssi);
    fields.timer = panel.bcchTimer;
    fields.netId = panel.bcchNetId;
    QString table;
    if (BuildOutcome bad = checkTimeTable(panel, group, table); !bad.message.isEmpty())
        return bad;
    // The defaults must be set before clearExcluded: set later, the "0" would refill a cell lock
    // that a cleared box has just blanked.
    if (fields.callMinutes.isEmpty())
        fields.callMinutes = QStringLiteral("59999");
    if (fields.cellLock.isEmpty())
        fields.cellLock = QStringLiteral("0");
    if (BuildOutcome bad = checkBcch(fields, panel, group); !bad.message.isEmpty())
        return bad;
    // Tested only after the checks, so a group key that names no SIM still has the whole panel
    // checked and gets "OK" as its command. For a single SIM the same case gives neither command
    // nor notice.
    if (!isSimKey(key))
        return group ? BuildOutcome::made(QStringLiteral("OK")) : BuildOutcome{};
    clearExcluded(fields, panel, group);
    const QStringList parts{fields.phoneNumber, fields.pin,  QString(),       fields.callerId,
                            fields.callMinutes, QString(),   fields.cellLock, fields.rssi,
                            fields.timer,       fields.netId};
    // The table is empty or ends in its own comma, so the closing "0," follows it directly.
    return BuildOutcome::made(QStringLiteral("C_") + key + u',' + parts.join(u',') + u',' + table +
                              QStringLiteral("0,"));
}

BuildOutcome SimCommandBuilder::unsafeField(const Fields &fields, const SimPanelValues &panel,
                                            bool group)
{
    // The group builder sends the phone number and PIN only under a set box.
    const auto sent = [&](int box) {
        return group ? panel.include[box] == Set : panel.include[box] != Cleared;
    };
    const auto bcch = panel.include[IncBcch] != Cleared;
    // A group's cell lock is tested whatever its box says, because clearExcluded leaves it in the
    // command. Timer and net ID are read from the panel, as build copies them into the record only
    // after this test.
    const std::pair<bool, std::pair<const QString *, int>> texts[] = {
        {sent(IncPhone), {&fields.phoneNumber, SimPanelValues::PhoneNumber}},
        {sent(IncPin), {&fields.pin, SimPanelValues::Pin}},
        {true, {&fields.callMinutes, SimPanelValues::CallMinutes}},
        {group || bcch, {&fields.cellLock, SimPanelValues::CellLock}},
        {bcch, {&panel.bcchTimer, SimPanelValues::BcchTimer}},
        {bcch, {&panel.bcchNetId, SimPanelValues::BcchNetId}},
    };
    for (const auto &[carriedText, text] : texts) {
        if (carriedText && CommandText::unsafe(*text.first))
            return BuildOutcome::refused(CommandText::UnsafeMessage, text.second);
    }
    return {};
}

BuildOutcome SimCommandBuilder::checkTimeTable(SimPanelValues &panel, bool group, QString &table)
{
    // Unless the box is Set, the times are neither checked nor given defaults, and the panel stays
    // unchanged.
    if (panel.include[IncTimeTable] != Set) {
        table = EmptyTable;
        return {};
    }
    for (int i = 0; i < SimPanelValues::Intervals; ++i) {
        // These are references, so the defaults filled in below remain in the panel after the
        // call, even when a later row is refused.
        QString &from = panel.timeFrom[i];
        QString &to = panel.timeTo[i];
        if (from.isEmpty())
            from = QStringLiteral("00:00");
        if (to.isEmpty())
            to = QStringLiteral("23:59");
        if (BuildOutcome bad = checkInterval(from, to, i, group); !bad.message.isEmpty())
            return bad;
        // Minutes go before hours: 08:30 to 17:45 is sent as "30084517,", followed by the weekday
        // mask and a comma.
        table += from.mid(3, 2) + from.left(2) + to.mid(3, 2) + to.left(2) + u',' +
                 QString::number(weekdayMask(panel.days[i])) + u',';
    }
    return {};
}

// Stops at the first failure and reports its row and side. The format tests must come before the
// limits, so that toInt gets two plain digits.
BuildOutcome SimCommandBuilder::checkInterval(const QString &from, const QString &to, int row,
                                              bool group)
{
    const QString fromName = QStringLiteral("ERROR: 'Time table limit from' must to be ");
    const QString toName = QStringLiteral("ERROR: 'Time table limit to' must to be ");
    const QString format = QStringLiteral("in the format: HH:MM ");
    const QString number = QStringLiteral("Number in the format: HH:MM ");
    const auto badFrom = [row](const QString &m) {
        return BuildOutcome::refused(m, SimPanelValues::TimeFrom, row);
    };
    const auto badTo = [row](const QString &m) {
        return BuildOutcome::refused(m, SimPanelValues::TimeTo, row);
    };
    if (!from.contains(u':'))
        return badFrom(fromName + format);
    if (!to.contains(u':'))
        return badTo(toName + format);
    if (!twoDigits(from.left(2)) || !twoDigits(from.mid(3, 2)))
        return badFrom(fromName + number);
    if (!twoDigits(to.left(2)) || !twoDigits(to.mid(3, 2)))
        return badTo(toName + number);
    // A group is held to the format alone; the limits of 23 hours and 59 minutes apply to a single
    // SIM.
    if (group)
        return {};
    // Rows count from 0 in the code but from 1 in the notice.
    const QString line = QString::number(row + 1) + QStringLiteral(") , ");
    const QString toLimit = QStringLiteral("ERROR: 'Time table limit To' (Line ") + line;
    const QString fromLimit = QStringLiteral("ERROR: 'Time table limit From' (Line ") + line;
    if (to.left(2).toInt() > 23)
        return badTo(toLimit + QStringLiteral("Hour not correct ."));
    if (from.left(2).toInt() > 23)
        return badFrom(fromLimit + QStringLiteral("Hour not correct ."));
    if (to.mid(3, 2).toInt() > 59)
        return badTo(toLimit + QStringLiteral("Minutes not correct . "));
    if (from.mid(3, 2).toInt() > 59)
        return badFrom(fromLimit + QStringLiteral("Minutes not correct ."));
    return {};
}

BuildOutcome SimCommandBuilder::checkBcch(const Fields &fields, const SimPanelValues &panel,
                                          bool group)
{
    if (panel.include[IncBcch] != Set)
        return {};
    if (!validLock(NumberText::value(fields.cellLock), group)) {
        return BuildOutcome::refused(
            group ? QStringLiteral("ERROR: BCCH Lock must to be in the ranges: 0-124 OR 512-885 ")
                  : QStringLiteral("ERROR: BCCH Lock must to be in the ranges: 0-124 OR 512-885 "
                                   "OR 975-1024 "),
            SimPanelValues::CellLock);
    }
    const double timer = NumberText::value(fields.timer);
    // For a single SIM, 0 needs its own test because it lies below the range: 0 and 30 pass, 15
    // does not. For a group 15 passes and 251 does not. An empty timer reads as 0 and passes in
    // both cases.
    if (group ? !inRange(timer, 0, 250) : (timer != 0 && !inRange(timer, 30, 6500))) {
        return BuildOutcome::refused(
            group ? QStringLiteral("ERROR: BCCH Timer must to be in the ranges: 0-250 .")
                  : QStringLiteral("ERROR: BCCH Timer must to be in the ranges: 30-6500 OR 0 "
                                   "for disable ."),
            SimPanelValues::BcchTimer);
    }
    if (!inRange(NumberText::value(fields.netId), 0, 999999)) {
        return BuildOutcome::refused(
            QStringLiteral("ERROR: BCCH Operator ID must to be in the ranges: 0-999999 ."),
            SimPanelValues::BcchNetId);
    }
    return {};
}

void SimCommandBuilder::clearExcluded(Fields &fields, const SimPanelValues &panel, bool group)
{
    // The two cases treat a box that is neither Set nor Cleared differently: a group drops the
    // phone number and PIN, a single SIM keeps them.
    if (group) {
        fields.phoneNumber = panel.include[IncPhone] == Set ? panel.phoneNumber : QString();
        fields.pin = panel.include[IncPin] == Set ? panel.pin : QString();
    } else {
        // A blank text becomes one space, so that it differs from the empty part a cleared box
        // leaves. The clearing below must therefore come after this step, or an excluded field
        // would be sent as a space.
        if (fields.phoneNumber.trimmed().isEmpty())
            fields.phoneNumber = QStringLiteral(" ");
        if (fields.pin.trimmed().isEmpty())
            fields.pin = QStringLiteral(" ");
        if (panel.include[IncPhone] == Cleared)
            fields.phoneNumber.clear();
        if (panel.include[IncPin] == Cleared)
            fields.pin.clear();
    }
    if (panel.include[IncCallerId] == Cleared)
        fields.callerId.clear();
    if (panel.include[IncBcch] == Cleared) {
        // A group's cell lock stays in the command even with the box cleared, as "0" when none was
        // given.
        if (!group)
            fields.cellLock.clear();
        fields.rssi.clear();
        fields.timer.clear();
        fields.netId.clear();
    }
}

// The first day is worth 64 and each later one half of the day before: days 0 and 2 give 64 + 16 =
// 80, and no day gives 0.
int SimCommandBuilder::weekdayMask(const std::array<bool, SimPanelValues::Weekdays> &days)
{
    int mask = 0;
    for (int k = 0; k < SimPanelValues::Weekdays; ++k) {
        if (days[k])
            mask += 64 >> k;
    }
    return mask;
}
