/*
 * Applies one keyed record to the monitor's controls; a key other than SYS, PRT or BCH is taken as
 * an alarm. An alarm with module, channel and SIM all zero concerns the whole system, and others
 * go to one port cell. There the steps run in a fixed order: lamps, active look, the code's own
 * effect, then the call count, and a step that returns false ends the chain. Later records depend
 * on what earlier ones left in the widgets, such as the message text, the count label and the
 * cell's marks, so records have to be applied in their order of arrival.
 */
#include "monitor/SimStatusUpdater.h"

#include "model/NumberText.h"
#include "monitor/BChannelPanel.h"
#include "monitor/BgrColor.h"
#include "monitor/LevelMeter.h"
#include "monitor/MonitorParts.h"
#include "monitor/PortCell.h"
#include "monitor/StatusTexts.h"

#include <QCheckBox>
#include <QLabel>

#include <cmath>

namespace {

constexpr int RecordSize = 7;
constexpr unsigned Black = 0;
// The value goes to BgrColor::fromBgr, where red is the low byte.
constexpr unsigned Red = 255;
constexpr unsigned RowEnabled = 13434823;
constexpr unsigned RowDisabled = 13022150;
constexpr unsigned RowCleared = 16760748;
// Bounds a parsed number before it is cast to int, as casting a double that int cannot hold is
// undefined. It also keeps the port arithmetic far from overflow.
constexpr int MaxBoardNumber = 32767;
const QString EndMarker = QStringLiteral("<end>");
// This text and the next must equal the StatusTexts entries for codes "3" and "4", because
// countCall() recognises a call by comparing them with the message label.
const QString CallConnecting = QStringLiteral("CONNECTING");
const QString CallConnected = QStringLiteral("MS CONNECTED");
const QString CountedIn = QStringLiteral("CON");
const QString CountedOut = QStringLiteral("DES");

QString field(const QStringList &fields, int index)
{
    return index < fields.size() ? fields[index] : QString();
}

// A parameter as it is shown: the list's end marker shows as nothing.
QString shown(const QString &text)
{
    return text == EndMarker ? QString() : text;
}

// Only the lowest bit of the flags matters here: "3" is on, "2" is off. Comparing with != 0 also
// covers negative odd numbers, whose remainder in C++ is -1.
bool isOdd(const QString &flags)
{
    return NumberText::roundHalfEven(NumberText::value(flags)) % 2 != 0;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The match is exact, so a fractional value such as 20.5 equals none of the candidates.
bool among(double value, std::initializer_list<int> values)
{
    for (const int candidate : values) {
        if (value == candidate)
            return true;
    }
    return false;
}

// Both ends belong to the range, and fractions between them pass too, so callers that need whole
// codes must check for that themselves.
bool within(double value, int low, int high)
{
    return value >= low && value <= high;
}

// None stands for an unknown state and tells the caller to leave the lamp alone.
Lamp lampFromState(double state)
{
    if (state == 0)
        return Lamp::Red;
    if (state == 1)
        return Lamp::Yellow;
    return state == 2 ? Lamp::Green : Lamp::None;
}

} // namespace

void SimStatusUpdater::UpdateSimStatus(const QString &sKey, const QStringList &arrData)
{
    if (sKey == u"SYS")
        updateSystemLamps(arrData);
    else if (sKey == u"PRT")
        updatePort(arrData);
    else if (sKey == u"BCH")
        updateBChannel(arrData);
    else
        updateAlarm(arrData);
}

// Lamp states start at field 1. A field that is not a number, or is a number other than 0, 1 or 2,
// leaves its lamp as it was, so a short record updates just the lamps it covers.
void SimStatusUpdater::updateSystemLamps(const QStringList &fields)
{
    for (int lamp = 0; lamp < BChannelPanel::SystemLamps; ++lamp) {
        const QString state = field(fields, lamp + 1);
        const Lamp picture =
            NumberText::isNumeric(state) ? lampFromState(NumberText::value(state)) : Lamp::None;
        if (picture != Lamp::None)
            m.bch->setSystemLamp(lamp, picture);
    }
}

void SimStatusUpdater::updatePort(const QStringList &fields)
{
    const std::optional<int> port = portFromKey(field(fields, 0));
    PortCell *cell = port ? cellAt(*port) : nullptr;
    if (!cell)
        return;
    // The box is set first because the caption colour at the end is taken from it.
    cell->chkSTPEnable->setChecked(isOdd(field(fields, 1)));
    const QString bch = field(fields, 2);
    const double reserved = NumberText::value(bch);
    const QString prefix = QStringLiteral("Port #%1").arg(*port);
    cell->lblBCH->setBold(false);
    // Channels 31 and 32 are shown as reserved instead of by number.
    if (reserved == 31)
        cell->lblBCH->setText(prefix + QStringLiteral(" (RESERVED1)"));
    else if (reserved == 32)
        cell->lblBCH->setText(prefix + QStringLiteral(" (RESERVED2)"));
    else
        cell->lblBCH->setText(prefix + QStringLiteral(",  B-Ch #") + shown(bch));
    setCaptionColour(*cell, cell->chkSTPEnable->isChecked());
}

void SimStatusUpdater::updateBChannel(const QStringList &fields)
{
    const QString channel = field(fields, 0);
    if (!NumberText::isNumeric(channel))
        return;
    // Channels count from 1 and rows from 0, so channel 5 is row 4.
    const std::optional<int> row = rowFromNumber(NumberText::value(channel) - 1);
    if (!row)
        return;
    QCheckBox *box = m.bch->chkSTBEnable[*row];
    box->setChecked(isOdd(field(fields, 1)));
    m.bch->setRowColour(*row, box->isChecked() ? RowEnabled : RowDisabled);
}

// Reads the record as module, channel, SIM, code and three parameters; missing ones read as empty.
// The code is kept both as text and as a number, since some tests need the exact spelling and
// others a range.
void SimStatusUpdater::updateAlarm(const QStringList &record)
{
    Alarm alarm;
    const double module = NumberText::value(field(record, 0));
    const double channel = NumberText::value(field(record, 1));
    const double sim = NumberText::value(field(record, 2));
    // The check comes before the int casts below, and one number out of bounds drops the whole
    // record.
    for (const double number : {module, channel, sim}) {
        if (std::abs(number) > MaxBoardNumber)
            return;
    }
    alarm.sim = int(sim);
    alarm.code = field(record, 3);
    alarm.value = NumberText::value(alarm.code);
    alarm.p1 = shown(field(record, 4));
    alarm.p2 = shown(field(record, 5));
    alarm.p3 = shown(field(record, 6));
    if (int(module) == 0 && int(channel) == 0 && alarm.sim == 0) {
        systemAlarm(alarm);
        return;
    }
    // Four channels make a module: module 2, channel 3 is port 7. A port outside the monitor gives
    // no cell and the alarm is dropped.
    if (PortCell *cell = cellAt((int(module) - 1) * 4 + int(channel)))
        portAlarm(*cell, alarm);
}

// Codes are matched as text, so the leading zero counts: "020" is found, "20" is not. A true
// result means the alarm is fully dealt with and systemAlarm() stops.
bool SimStatusUpdater::systemLampAlarm(const QString &code)
{
    static const QHash<QString, QPair<int, Lamp>> lamps{
        {QStringLiteral("010"), {BChannelPanel::IsdnLine, Lamp::Green}},
        {QStringLiteral("011"), {BChannelPanel::IsdnLine, Lamp::Red}},
        {QStringLiteral("020"), {BChannelPanel::ComPort, Lamp::Yellow}},
        {QStringLiteral("021"), {BChannelPanel::ComPort, Lamp::Green}},
        {QStringLiteral("022"), {BChannelPanel::ComPort, Lamp::Red}},
        {QStringLiteral("023"), {BChannelPanel::ComPort, Lamp::Yellow}},
        {QStringLiteral("024"), {BChannelPanel::ComPort, Lamp::Red}},
        {QStringLiteral("030"), {BChannelPanel::Network, Lamp::Yellow}},
        {QStringLiteral("031"), {BChannelPanel::Network, Lamp::Green}},
        {QStringLiteral("032"), {BChannelPanel::Network, Lamp::Red}},
        {QStringLiteral("033"), {BChannelPanel::Network, Lamp::Yellow}},
        {QStringLiteral("034"), {BChannelPanel::Network, Lamp::Red}},
    };
    const auto found = lamps.constFind(code);
    if (found == lamps.constEnd())
        return false;
    m.bch->setSystemLamp(found->first, found->second);
    return true;
}

// Codes "100" and "120" carry the same pair in opposite order: "100" has the channel in p1 and the
// port in p2, "120" the port first. Codes "116" and "136" take effect only when p3 is "OK". A code
// not matched here changes nothing.
void SimStatusUpdater::systemAlarm(const Alarm &alarm)
{
    static const QStringList causeCodes{
        QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("110"), QStringLiteral("111"),
        QStringLiteral("112"), QStringLiteral("113"), QStringLiteral("114"), QStringLiteral("115")};
    const QString &code = alarm.code;
    if (systemLampAlarm(code))
        return;
    if (code == u"140" || causeCodes.contains(code))
        rowAlarm(alarm);
    else if (code == u"100")
        captionAlarm(alarm.p2, alarm.p1);
    else if (code == u"120")
        captionAlarm(alarm.p1, alarm.p2);
    else if (code == u"116" && alarm.p3 == u"OK") {
        if (const std::optional<int> row = rowFromNumber(NumberText::value(alarm.p1) - 1))
            m.bch->setRowColour(*row, NumberText::value(alarm.p2) == 1 ? RowEnabled : RowDisabled);
    } else if (code == u"136" && alarm.p3 == u"OK")
        captionColourAlarm(alarm);
}

// Code "140" empties the cause and gives the row its cleared colour; the other codes routed here
// show p2 as the cause and use the enabled colour. p1 counts channels from 1.
void SimStatusUpdater::rowAlarm(const Alarm &alarm)
{
    const bool cleared = alarm.code == u"140";
    if (cleared && !NumberText::isNumeric(alarm.p1))
        return;
    const std::optional<int> row = rowFromNumber(NumberText::value(alarm.p1) - 1);
    if (!row)
        return;
    m.bch->lblSTBCause[*row]->setText(cleared ? QString() : alarm.p2);
    m.bch->setRowColour(*row, cleared ? RowCleared : RowEnabled);
}

// The port is a plain number here, not a board and position key. It must be whole and in bounds
// before the cast; the caption then repeats it as it was received.
void SimStatusUpdater::captionAlarm(const QString &port, const QString &bch)
{
    if (!NumberText::isNumeric(port))
        return;
    const double number = NumberText::value(port);
    if (number != std::floor(number) || std::abs(number) > MaxBoardNumber)
        return;
    if (PortCell *cell = cellAt(int(number)))
        cell->lblBCH->setText(QStringLiteral("Port #") + port + QStringLiteral(",  B-Ch #") + bch);
}

void SimStatusUpdater::captionColourAlarm(const Alarm &alarm)
{
    const std::optional<int> port = portFromKey(alarm.p1);
    if (PortCell *cell = port ? cellAt(*port) : nullptr)
        setCaptionColour(*cell, NumberText::value(alarm.p2) == 1);
}

// The exact code "26" is handled apart. For the rest, the cell is cleared before lamps and texts
// are set, so that this record's changes are laid over the cleared cell.
void SimStatusUpdater::portAlarm(PortCell &cell, const Alarm &alarm)
{
    if (alarm.code == u"26") {
        simAbsence(cell);
        return;
    }
    // Another code ends the absence, so the next "26" clears the cell afresh.
    cell.simAbsent = false;
    // A record with SIM 0 resets the cell, except for the signal code "25", which just refreshes
    // the reading.
    if ((alarm.value == 26 || alarm.sim == 0) && alarm.code != u"25")
        cell.clear(MonitorColors::value(m.colors.notActive));
    if (!setLamps(cell, alarm))
        return;
    activeLook(cell, alarm);
    if (!codeEffect(cell, alarm))
        return;
    countCall(cell);
}

// The mark makes repeated "26" records clear the cell once, while the lamp and tooltip are set
// each time. The text is used unchecked, so "26" must stay in the StatusTexts table.
void SimStatusUpdater::simAbsence(PortCell &cell)
{
    const QString text = *StatusTexts::text(QStringLiteral("26"));
    if (!cell.simAbsent) {
        cell.clear(MonitorColors::value(m.colors.notActive));
        cell.lblMsg->setText(text);
        cell.simAbsent = true;
    }
    cell.setSimLamp(Lamp::Red);
    cell.imgStatusSim->setToolTip(QStringLiteral("sim status:") + text);
}

// Values 21, 23 and 50 mean registered and need no text. Among 26 to 40 only 40 is green; 22 turns
// the network lamp yellow, 20 and 24 red. Other values touch no lamp and return true.
bool SimStatusUpdater::setLamps(PortCell &cell, const Alarm &alarm)
{
    const double v = alarm.value;
    if (among(v, {21, 23, 50})) {
        cell.setNetLamp(Lamp::Green);
        cell.imgStatusNet->setToolTip(QStringLiteral("Network status: REGISTERED"));
        return true;
    }
    const bool simState = within(v, 26, 40);
    if (!simState && !among(v, {20, 22, 24}))
        return true;
    if (simState)
        cell.setSimLamp(v == 40 ? Lamp::Green : Lamp::Red);
    else
        cell.setNetLamp(v == 22 ? Lamp::Yellow : Lamp::Red);
    if (v == 22)
        cell.lblMsg->setText(QStringLiteral("REGISTRATION"));
    // The lamp has already changed at this point. A code without a text, such as "020", returns
    // false and ends the alarm here.
    const std::optional<QString> text = StatusTexts::text(alarm.code);
    if (!text)
        return false;
    if (simState)
        cell.imgStatusSim->setToolTip(QStringLiteral("sim status:") + *text);
    else
        cell.imgStatusNet->setToolTip(QStringLiteral("Network status:") + *text);
    return true;
}

// Runs before codeEffect(), so that the connected colour of codes 4 and 12 can replace the active
// colour set here.
void SimStatusUpdater::activeLook(PortCell &cell, const Alarm &alarm)
{
    if (!within(alarm.value, 1, 9) && !among(alarm.value, {12, 23, 40}))
        return;
    cell.setBack(MonitorColors::value(m.colors.active));
    cell.LblSIM_num->setText(QStringLiteral("SIM #%1").arg(alarm.sim));
}

// Routes by numeric value. False comes back only when a called step found no text for the code,
// and it keeps portAlarm() from counting; value 0 has no effect of its own but still reaches the
// count.
bool SimStatusUpdater::codeEffect(PortCell &cell, const Alarm &alarm)
{
    const double v = alarm.value;
    if (v == 0)
        return true;
    if (within(v, 1, 12) || v == 26)
        return callEffect(cell, alarm);
    if (v == 13 || within(v, 29, 39)) {
        cell.setBack(MonitorColors::value(m.colors.problem));
        if (const std::optional<QString> text = StatusTexts::text(alarm.code))
            cell.lblMsg->setText(*text);
    } else if (v == 15) {
        showBts(cell, alarm);
    } else if (v == 18 || v == 104) {
        // The caption keeps p1 at its right end, where TotalCounter::total() reads the minutes and
        // seconds.
        cell.lblLimit->setText(QStringLiteral("Count:") + alarm.p1);
    } else if (v == 25) {
        showSignal(cell, alarm.p1);
    } else if (v == 100) {
        // This label belongs to the whole monitor, not to the cell the alarm names.
        m.lblSlaveVer->setText(alarm.p1);
    } else {
        return networkEffect(cell, alarm);
    }
    return true;
}

// Codes 1 to 12 and a value-26 code not written "26": each looks its text up unchecked.
bool SimStatusUpdater::callEffect(PortCell &cell, const Alarm &alarm)
{
    const double v = alarm.value;
    // Code 11 and fractional values end here with true, leaving message and picture unchanged.
    if (v == 11 || v != std::floor(v))
        return true;
    // The counter is written before the text lookup, so it is updated even if the lookup then
    // fails.
    if (v == 4)
        cell.lblLimit->setText(QStringLiteral("Count:") + alarm.p1);
    const std::optional<QString> text = StatusTexts::text(alarm.code);
    if (!text)
        return false;
    if (v == 26) {
        if (cell.lblMsg->text() != *text) {
            cell.clear(MonitorColors::value(m.colors.notActive));
            cell.lblMsg->setText(*text);
        }
        return true;
    }
    // Code 6 adds its parameter: with p1 "16" the message is "DISCONNECTED MS (16)".
    cell.lblMsg->setText(v == 6 ? *text + QStringLiteral(" (") + alarm.p1 + QStringLiteral(")")
                                : *text);
    // Codes 1, 2 and 9 show p1 as the number and keep the present picture; 4 and 12 set their own
    // picture and colour; the remaining ones remove it.
    if (among(v, {1, 2, 9})) {
        cell.lblMsgNumber->setText(alarm.p1);
    } else if (v == 4 || v == 12) {
        cell.setStatusPicture(v == 4 ? QStringLiteral("IMG4") : QStringLiteral("IMG12"));
        cell.setBack(MonitorColors::value(m.colors.connected));
    } else {
        cell.setStatusPicture({});
    }
    return true;
}

// Code 22 starts the animation and the bold network name; 20, 23, 24 and 50 end both. Values
// without a branch here do nothing and return true.
bool SimStatusUpdater::networkEffect(PortCell &cell, const Alarm &alarm)
{
    const double v = alarm.value;
    if (among(v, {27, 28, 40})) {
        const std::optional<QString> text = StatusTexts::text(alarm.code);
        if (!text)
            return false;
        cell.lblMsg->setText(*text);
        cell.setStatusPicture({});
    } else if (v == 21) {
        if (StatusTexts::text(alarm.code))
            cell.lblNetworkID->setText(alarm.p1);
    } else if (v == 22) {
        cell.lblNetworkID->setBold(true);
        cell.startAnimation();
    } else if (among(v, {20, 24})) {
        cell.stopAnimation();
        cell.lblNetworkID->setBold(false);
        if (v == 24) {
            cell.setAntennaPicture(QStringLiteral("IMG24"));
            cell.lblStrengthDB->clear();
        }
        // The text is looked up by the number, 20 or 24. Both have entries, which the unchecked
        // dereference relies on.
        cell.lblMsg->setText(*StatusTexts::text(QString::number(int(v))));
    } else if (v == 23) {
        registered(cell, QStringLiteral("Hm"));
    } else if (v == 50) {
        registered(cell, QStringLiteral("Rm"));
    }
    return true;
}

// Codes 23 and 50 share the text of "23", as "50" has no entry of its own; the mark tells them
// apart.
void SimStatusUpdater::registered(PortCell &cell, const QString &mark)
{
    cell.stopAnimation();
    cell.lblNetworkID->setBold(false);
    cell.lblMsg->setText(*StatusTexts::text(QStringLiteral("23")));
    cell.lblRM_HM->setText(mark);
}

// A label reading "CDMA" is never overwritten here. Otherwise p2 "0" shows the value in p1, and
// another p2 shows "Auto": p1 "512", p2 "0", p3 "7" gives "BTS: 512\7".
void SimStatusUpdater::showBts(PortCell &cell, const Alarm &alarm)
{
    if (cell.lblNetBCCH->text() == u"CDMA")
        return;
    const QString suffix = alarm.p3.isEmpty() ? QString() : QStringLiteral("\\") + alarm.p3;
    if (alarm.p2.trimmed() == u"0")
        cell.lblNetBCCH->setText(QStringLiteral("BTS: ") + alarm.p1 + suffix);
    else
        cell.lblNetBCCH->setText(QStringLiteral("BTS: Auto") + suffix);
}

void SimStatusUpdater::showSignal(PortCell &cell, const QString &p1)
{
    const double s = NumberText::value(p1);
    // A reading of 20 shows 2 * 20 - 113 = -73db and three bars. Readings 0 and 99 blank the text
    // and show no bars.
    cell.lblStrengthDB->setText(NumberText::plain(2 * s - 113) + QStringLiteral("db"));
    // Stays -1 for a reading outside the ranges, such as 50, and the antenna picture is then left
    // as it is.
    int bars = -1;
    if (s == 0 || s == 99) {
        cell.lblStrengthDB->clear();
        bars = 0;
    } else if (within(s, 1, 7)) {
        bars = 1;
    } else if (within(s, 8, 14)) {
        bars = 2;
    } else if (within(s, 15, 22)) {
        bars = 3;
    } else if (within(s, 23, 31)) {
        bars = 4;
    }
    if (bars >= 0)
        cell.setAntennaPicture(QStringLiteral("IMG25%1").arg(bars));
}

// The running total lives in the label itself. callMark makes a cell count once per call: codes 3,
// 4 and 6 in turn take a total of 5 to 6, keep it at 6, then return it to 5. A cell that was not
// counted in is not counted out.
void SimStatusUpdater::countCall(PortCell &cell)
{
    const QString text = cell.lblMsg->text();
    const bool inCall = text == CallConnecting || text == CallConnected;
    int count = NumberText::wholeNumber(m.lblLoading->text());
    if (inCall && cell.callMark != CountedIn) {
        ++count;
        cell.callMark = CountedIn;
    } else if (!inCall && cell.callMark == CountedIn) {
        --count;
        cell.callMark = CountedOut;
    } else {
        return;
    }
    m.lblLoading->setText(QString::number(count));
    m.ucEqualizer->ShowEqualizer(count);
}

// Cells are indexed by the port number itself, from 1. Callers rely on null for a port out of
// range.
PortCell *SimStatusUpdater::cellAt(int port) const
{
    return port >= 1 && port <= MonitorParts::Ports ? m.cells[port] : nullptr;
}

// Fractions and numbers outside the rows are refused before the cast, so the result can index the
// row arrays directly.
std::optional<int> SimStatusUpdater::rowFromNumber(double number) const
{
    if (number != std::floor(number) || number < 0 || number >= BChannelPanel::Rows)
        return std::nullopt;
    return int(number);
}

// Uses the first two characters, board and position, and ignores later ones: "21" is port 5. The
// range is left for cellAt() to check.
std::optional<int> SimStatusUpdater::portFromKey(const QString &key)
{
    if (key.size() < 2 || !isDigit(key[0]) || !isDigit(key[1]))
        return std::nullopt;
    return (key[0].digitValue() - 1) * 4 + key[1].digitValue();
}

void SimStatusUpdater::setCaptionColour(PortCell &cell, bool enabled)
{
    cell.lblBCH->setColour(BgrColor::fromBgr(enabled ? Black : Red));
}
