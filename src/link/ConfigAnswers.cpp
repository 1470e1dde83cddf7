#include "link/ConfigAnswers.h"

#include "link/AnswerFields.h"
#include "link/ConfigAnswerSink.h"
#include "link/Console.h"
#include "link/LiveUpdateSink.h"
#include "link/MonitorSink.h"
#include "model/NumberText.h"
#include "model/SerialFileName.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The answer fields of one line as the record sees them.
class LineFields
{
public:
    LineFields(const QStringList &items, bool echo)
        : m_items(items), m_count(items.indexOf(AnswerFields::EndMarker)), m_echo(echo)
    {}

    bool echo() const { return m_echo; }
    bool present(int i) const { return i >= 0 && i < m_count; }
    // The field's text; an absent field reads as an empty text.
    QString at(int i) const { return present(i) ? m_items[i] : QString(); }

    // The fields as a window may see them: the end marker and what follows it
    // are empty texts.
    QStringList shown() const
    {
        QStringList fields = m_items;
        for (qsizetype i = m_count; i < fields.size(); ++i) {
            fields[i].clear();
        }
        return fields;
    }

private:
    QStringList m_items;
    qsizetype m_count;
    bool m_echo;
};

// When an echo writes a record field: the write commands leave a field empty (or
// blank) to say "keep it".
enum class EchoRule
{
    Always,
    NotEmpty,
    NotBlank
};

bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (c != u' ') {
            return false;
        }
    }
    return true;
}

// Whether field i feeds its record field: always in an answer; in an echo only
// when the field is present and its rule lets it.
bool writes(const LineFields &f, int i, EchoRule rule)
{
    if (!f.echo()) {
        return true;
    }
    if (!f.present(i)) {
        return false;
    }
    switch (rule) {
    case EchoRule::Always:
        return true;
    case EchoRule::NotEmpty:
        return !f.at(i).isEmpty();
    case EchoRule::NotBlank:
        return !isBlank(f.at(i));
    }
    return false;
}

using Conversion = std::optional<QString> (*)(const QString &);

std::optional<QString> asText(const QString &text)
{
    return text;
}

std::optional<QString> plainOrFail(double v)
{
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    return NumberText::plain(v);
}

// "07" is stored as "7".
std::optional<QString> asNumber(const QString &text)
{
    if (std::optional<QString> digits = NumberText::plainDigits(text)) {
        return digits;
    }
    return plainOrFail(NumberText::value(text));
}

// The gateway counts the relax time in steps of 20 ms; the record holds seconds.
std::optional<QString> asRelaxTime(const QString &text)
{
    return plainOrFail(NumberText::value(text) * 20 / 1000);
}

// The weekday mask as the whole 32-bit number its bits are tested in.
std::optional<qint32> asMask(const QString &text)
{
    const long long v = NumberText::roundHalfEven(NumberText::value(text));
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return qint32(v);
}

// Field i into target: an absent field of an answer empties it.
bool store(QString &target, const LineFields &f, int i, Conversion convert)
{
    if (!f.present(i)) {
        target.clear();
        return true;
    }
    const std::optional<QString> value = convert(f.at(i));
    if (!value) {
        return false;
    }
    target = *value;
    return true;
}

template <typename Rec> struct FieldRule
{
    int field;
    QString Rec::*member;
    EchoRule echo = EchoRule::Always;
    Conversion convert = asText;
};

// Applies the rules in their order; shift moves every field to the left (a
// command that lacks the answer's first field). False when a field failed.
template <typename Rec, std::size_t N>
bool applyRules(Rec &rec, const LineFields &f, const std::array<FieldRule<Rec>, N> &rules,
                int shift = 0)
{
    for (const FieldRule<Rec> &rule : rules) {
        const int i = rule.field - shift;
        if (i < 0 || !writes(f, i, rule.echo)) {
            continue;
        }
        if (!store(rec.*rule.member, f, i, rule.convert)) {
            return false;
        }
    }
    return true;
}

// --- clock, ISDN -------------------------------------------------------------

const std::array<FieldRule<ClockRec>, 6> clockRules{{
    {0, &ClockRec::Day},
    {1, &ClockRec::Month},
    {2, &ClockRec::Year},
    {3, &ClockRec::WeekDay},
    {4, &ClockRec::Hour},
    {5, &ClockRec::Minute},
}};

// By the position of the field in the answer; the write command has no version.
const std::array<FieldRule<IsdnRec>, 12> isdnRules{{
    {0, &IsdnRec::IsmVersion},
    {1, &IsdnRec::NetworkAccess},
    {2, &IsdnRec::Synchronization},
    {3, &IsdnRec::IncomingCalls},
    {4, &IsdnRec::CountryCode},
    {5, &IsdnRec::IsdnVersion},
    {6, &IsdnRec::MinCalls},
    {7, &IsdnRec::MaxCalls, EchoRule::Always, asNumber},
    {8, &IsdnRec::LocalNumber},
    {9, &IsdnRec::LocalSubAddress},
    {10, &IsdnRec::TypeOfNumber},
    {11, &IsdnRec::NumIdentif},
}};

// --- SIM ---------------------------------------------------------------------

const std::array<FieldRule<SimRec>, 10> simRules{{
    {1, &SimRec::PhoneNumber, EchoRule::NotBlank},
    {2, &SimRec::PIN, EchoRule::NotBlank},
    {3, &SimRec::Param3, EchoRule::NotEmpty},
    {4, &SimRec::CallerID, EchoRule::NotEmpty, asNumber},
    {5, &SimRec::CallMinutes, EchoRule::NotEmpty},
    {6, &SimRec::Param6, EchoRule::NotEmpty},
    {7, &SimRec::CellLock, EchoRule::NotEmpty},
    {8, &SimRec::BcchRssi, EchoRule::NotEmpty},
    {9, &SimRec::BcchTimer, EchoRule::NotEmpty},
    {10, &SimRec::BcchNetID, EchoRule::NotEmpty},
}};

const std::array<FieldRule<SimRec>, 1> simTailRules{{
    {19, &SimRec::Param19, EchoRule::NotEmpty},
}};

constexpr int TimeTableField = 11;
constexpr int UsedIntervals = 4;
constexpr int Weekdays = 7;
constexpr int TimeFieldLength = 8;

// Interval j: its time field "mmHHmmHH" (start minute and hour, end minute and
// hour) and its weekday mask (bit 64 is day 0 ... bit 1 is day 6). A time field
// shorter than its 8 characters gives no time: an answer stores empty times, an
// echo keeps the interval as it is.
bool storeInterval(SimRec &rec, const LineFields &f, int j)
{
    const QString time = f.at(TimeTableField + 2 * j);
    const bool whole = time.size() >= TimeFieldLength;
    if (f.echo() && !whole) {
        return true;
    }
    rec.TimeFrom[j] = whole ? time.mid(2, 2) + u':' + time.mid(0, 2) : QString();
    rec.TimeTo[j] = whole ? time.mid(6, 2) + u':' + time.mid(4, 2) : QString();
    const int maskField = TimeTableField + 2 * j + 1;
    if (f.echo() && !f.present(maskField)) {
        return true;
    }
    const std::optional<qint32> mask = asMask(f.at(maskField));
    if (!mask) {
        return false;
    }
    for (int d = 0; d < Weekdays; ++d) {
        rec.Days[j][d] = (*mask & (64 >> d)) ? 1 : 0;
    }
    return true;
}

bool storeTimeTable(SimRec &rec, const LineFields &f)
{
    if (f.echo() && f.at(TimeTableField).isEmpty()) {
        return true;
    }
    for (int j = 0; j < UsedIntervals; ++j) {
        if (!storeInterval(rec, f, j)) {
            return false;
        }
    }
    return true;
}

// --- module ------------------------------------------------------------------

// Only the answer reports the kind; the write command leaves it alone.
void storeKind(ModuleRec &rec, const LineFields &f)
{
    const QString kind = f.at(1);
    rec.ModuleKind = kind == u"2" ? QStringLiteral("1") : QStringLiteral("0");
    rec.ModuleType = kind == u"1" ? QStringLiteral("CDM") : QStringLiteral("GSM");
    rec.CdmaNumber = f.at(2);
    rec.Param3 = f.at(3);
}

// The other kind of module takes its volumes in its own units, shown as steps 0
// to 6; a value outside the table says nothing.
std::optional<QString> transmitStep(double v)
{
    static constexpr std::array<double, 7> values{250, 252, 254, 0, 2, 4, 6};
    for (std::size_t step = 0; step < values.size(); ++step) {
        if (v == values[step]) {
            return QString::number(step);
        }
    }
    return std::nullopt;
}

std::optional<QString> receiveStep(double v)
{
    for (int band = 0; band <= 6; ++band) {
        if (v >= band * 16 && v <= band * 16 + 15) {
            return QString::number(6 - band);
        }
    }
    return std::nullopt;
}

using StepTable = std::optional<QString> (*)(double);

// Kind "1" takes the number itself; an empty field keeps the volume.
bool storeDirectVolume(QString &target, const LineFields &f, int i)
{
    if (f.present(i) && f.at(i).isEmpty()) {
        return true;
    }
    return store(target, f, i, asNumber);
}

void storeStepVolume(QString &target, const LineFields &f, int i, StepTable steps)
{
    if (!f.present(i)) {
        target.clear();
        return;
    }
    if (const std::optional<QString> step = steps(NumberText::value(f.at(i)))) {
        target = *step;
    }
}

bool storeVolumes(ModuleRec &rec, const LineFields &f)
{
    constexpr int tx = 5;
    constexpr int rx = 6;
    if (rec.ModuleKind == u"1") {
        return (!writes(f, tx, EchoRule::Always) || storeDirectVolume(rec.TxVolume, f, tx)) &&
               (!writes(f, rx, EchoRule::Always) || storeDirectVolume(rec.RxVolume, f, rx));
    }
    if (writes(f, tx, EchoRule::Always)) {
        storeStepVolume(rec.TxVolume, f, tx, transmitStep);
    }
    if (writes(f, rx, EchoRule::Always)) {
        storeStepVolume(rec.RxVolume, f, rx, receiveStep);
    }
    return true;
}

const std::array<FieldRule<ModuleRec>, 1> dayRestoreRules{{
    {4, &ModuleRec::DayRestore},
}};

const std::array<FieldRule<ModuleRec>, 6> dialRules{{
    {7, &ModuleRec::MinDigits, EchoRule::NotEmpty},
    {8, &ModuleRec::MaxDigits, EchoRule::NotEmpty, asNumber},
    {9, &ModuleRec::IntDigPause, EchoRule::NotEmpty, asNumber},
    {10, &ModuleRec::SendComplete, EchoRule::NotEmpty},
    {11, &ModuleRec::RelaxTime, EchoRule::NotEmpty, asRelaxTime},
    {12, &ModuleRec::Options},
}};

// --- branches ----------------------------------------------------------------

void serialNumber(Console &console, const LineFields &f)
{
    MGroupData &data = console.data;
    const QString serial = f.at(0);
    data.Gateway.ESN = serial;
    console.configSink->setEsnLabel(serial);
    console.monitor->setEsnLabel(serial);
    data.CDRDatabasePath = SerialFileName::CDRDatabasePath(serial);
    data.GroupsFilePath = SerialFileName::GroupsFilePath(serial);
    if (console.configSink->callsPageShown()) {
        console.callsPage->rebuildCallsList(data.CDRDatabasePath);
    }
    data.Flags.identityReceived = true;
}

void version(Console &console, const LineFields &f)
{
    console.data.Gateway.Isdn.SystemVersion = f.at(0);
    console.data.Flags.identityReceived = true;
}

void systemVersion(Console &console, const LineFields &f)
{
    console.data.Gateway.Isdn.SystemVersion = f.at(0);
    console.liveUpdate->RealTimeUpdate(QStringLiteral("SYS"), f.shown());
}

// The clock labels show the clock as the record now holds it, so a short echo
// does not blank them.
void clock(Console &console, const LineFields &f)
{
    console.data.Flags.clockReceived = true;
    ClockRec &rec = console.data.Gateway.Clock;
    applyRules(rec, f, clockRules);
    console.liveUpdate->RealTimeUpdate(
        QStringLiteral("CLK"), {rec.Day, rec.Month, rec.Year, rec.WeekDay, rec.Hour, rec.Minute});
}

void isdn(Console &console, const LineFields &f)
{
    applyRules(console.data.Gateway.Isdn, f, isdnRules, f.echo() ? 1 : 0);
}

void sim(Console &console, const LineFields &f)
{
    const QList<int> key = AnswerFields::getIndexs(f.at(0));
    if (key.isEmpty() || !GatewayData::validKey(key[0], key[1], key[2])) {
        return;
    }
    SimRec &rec = console.data.Gateway.sim(key[0], key[1], key[2]);
    if (applyRules(rec, f, simRules) && storeTimeTable(rec, f)) {
        applyRules(rec, f, simTailRules);
    }
}

void module(Console &console, const LineFields &f)
{
    const QList<int> key = AnswerFields::getIndexs(f.at(0));
    if (key.isEmpty() || !GatewayData::validKey(key[0], key[1])) {
        return;
    }
    ModuleRec &rec = console.data.Gateway.module(key[0], key[1]);
    if (!f.echo()) {
        storeKind(rec, f);
    }
    if (storeVolumes(rec, f) && applyRules(rec, f, dayRestoreRules)) {
        applyRules(rec, f, dialRules);
    }
}

using Branch = void (*)(Console &, const LineFields &);

struct BranchEntry
{
    QLatin1StringView word;
    Branch run;
};

const std::array<BranchEntry, 11> fieldBranches{{
    {QLatin1StringView("A_ESN"), serialNumber},
    {QLatin1StringView("A_VER"), version},
    {QLatin1StringView("A_SYS"), systemVersion},
    {QLatin1StringView("A_CLK"), clock},
    {QLatin1StringView("C_CLK"), clock},
    {QLatin1StringView("A_ISD"), isdn},
    {QLatin1StringView("C_ISD"), isdn},
    {QLatin1StringView("A_SIM"), sim},
    {QLatin1StringView("C_SIM"), sim},
    {QLatin1StringView("A_MOD"), module},
    {QLatin1StringView("C_MOD"), module},
}};

Branch fieldBranch(const QString &word)
{
    for (const BranchEntry &entry : fieldBranches) {
        if (word == entry.word) {
            return entry.run;
        }
    }
    return nullptr;
}

bool isEmailMask(const QString &word)
{
    return word == u"A_EML" || word == u"C_EML";
}

const QString modulePresenceWord = QStringLiteral("A_PPR");

// One character per port, ports in key order "11", "12", ... "84".
void modulePresence(Console &console, const QString &data)
{
    console.data.Flags.pprReceived = true;
    for (int i = 0; i < GatewayData::Ports; ++i) {
        const bool present = NumberText::value(data.mid(i, 1)) == 1;
        console.data.Gateway.module(i / GatewayData::Positions + 1, i % GatewayData::Positions + 1)
            .ModuleType = present ? QStringLiteral("GSM") : QStringLiteral("ERR");
    }
    const bool fromTable = console.configSink->LoadGroups(QString(), true);
    console.configSink->BuildTreeGroups(fromTable, 2);
    console.monitor->UpdateCDMA();
}

// The mask is the whole data part; a data part with a comma is not a mask.
void emailMask(Console &console, const QString &data)
{
    if (!data.contains(u',')) {
        console.data.Gateway.EmailMask = data;
    }
}

} // namespace

ConfigAnswers::ConfigAnswers(Console &console) : m_console(console) {}

bool ConfigAnswers::handles(const QString &word)
{
    return word == modulePresenceWord || isEmailMask(word) || fieldBranch(word) != nullptr;
}

void ConfigAnswers::handle(const QString &word, const QString &data)
{
    if (word == modulePresenceWord) {
        modulePresence(m_console, data);
        return;
    }
    if (isEmailMask(word)) {
        emailMask(m_console, data);
        return;
    }
    const Branch run = fieldBranch(word);
    if (!run) {
        return;
    }
    const QStringList items = m_fields.split(data, u",");
    if (items.isEmpty()) {
        return; // more fields than a line can hold
    }
    run(m_console, LineFields(items, word.startsWith(u"C_")));
}
