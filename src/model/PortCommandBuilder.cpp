/*
 * Builds one comma-separated "C_MOD" line from the panel's texts and include states, or a refusal
 * that names the input to focus. WriteMod refuses unsafe texts first, derives volumes and options
 * from the module kind, checks the digit and time ranges when asked, and then copies in the
 * remaining texts. The steps hand their results on in one Fields record, where a field left empty
 * goes out as an empty part. Range checks apply to boxes that are Set, while a text is dropped
 * when its box is Cleared.
 */
#include "model/PortCommandBuilder.h"

#include "model/CommandText.h"
#include "model/NumberText.h"

#include <QStringList>

#include <cmath>

namespace {

using IncludeState::Cleared;
using IncludeState::Set;

// Indexes into PortPanelValues::include; they must follow the order in which the panel fills that
// array.
constexpr int IncMin = 0;
constexpr int IncMax = 1;
constexpr int IncPause = 2;
constexpr int IncSendComplete = 3;
constexpr int IncRelax = 4;
constexpr int IncVolumes = 5;
constexpr int IncOptions = 6;

// The position is compared as text with "0" to "6", so an empty text, or one such as "07", takes
// the fallback instead of an entry.
QString tableVolume(const QString &position, const std::array<int, 7> &values, int other)
{
    for (int p = 0; p < int(values.size()); ++p) {
        if (position == QString::number(p))
            return QString::number(values[p]);
    }
    return QString::number(other);
}

// An empty text counts as outside, although value() would read it as 0. Both bounds themselves are
// allowed.
bool outside(const QString &text, double low, double high)
{
    const double v = NumberText::value(text);
    return text.isEmpty() || v < low || v > high;
}

} // namespace

struct PortCommandBuilder::Fields
{
    QString key;
    QString kind;
    QString tx;
    QString rx;
    QString minDigits;
    QString maxDigits;
    QString pause;
    QString sendComplete;
    QString relax;
    QString options;
};

BuildOutcome PortCommandBuilder::WriteMod(const Inputs &inputs, bool check, bool cdma,
                                          const PortPanelValues &panel, const GatewayData &data)
{
    if (BuildOutcome unsafe = unsafeField(inputs, panel); !unsafe.message.isEmpty())
        return unsafe;
    Fields fields;
    fields.key = inputs.key;
    // A key that skips this branch leaves volumes and options empty, because no module record is
    // looked up for it; just its last two characters are used.
    if (cdma || inputs.key.contains(QLatin1String("MOD"))) {
        if (!moduleFields(inputs, panel, data, fields))
            return {};
    } else {
        fields.key = QStringLiteral("MOD") + inputs.key.right(2);
    }
    if (check) {
        if (BuildOutcome bad = checkDigits(inputs, panel); !bad.message.isEmpty())
            return bad;
    }
    // moduleFields reads inputs.key, so this rename affects only what is sent: "CDM12" goes out as
    // "C_MOD12,1,".
    if (cdma) {
        fields.kind = QStringLiteral("1");
        fields.key = QStringLiteral("MOD") + inputs.key.right(2);
    }
    fillFields(inputs, panel, fields);
    // Parts are told apart by position, so an excluded one must stay as an empty text between its
    // commas.
    const QStringList parts{fields.kind,  QString(),           QString(),        inputs.dayRestore,
                            fields.tx,    fields.rx,           fields.minDigits, fields.maxDigits,
                            fields.pause, fields.sendComplete, fields.relax,     fields.options};
    return BuildOutcome::made(QStringLiteral("C_") + fields.key + u',' + parts.join(u',') + u',');
}

// A text whose box is Cleared is not tested, since fillFields blanks it and it cannot reach the
// command. dayRestore has no box, so it is tested regardless.
BuildOutcome PortCommandBuilder::unsafeField(const Inputs &inputs, const PortPanelValues &panel)
{
    const std::pair<bool, std::pair<const QString *, int>> texts[] = {
        {true, {&inputs.dayRestore, PortPanelValues::DayRestore}},
        {panel.include[IncMin] != Cleared, {&inputs.minDigits, PortPanelValues::MinDigits}},
        {panel.include[IncMax] != Cleared, {&inputs.maxDigits, PortPanelValues::MaxDigits}},
        {panel.include[IncPause] != Cleared, {&inputs.pause, PortPanelValues::IntDigPause}},
        {panel.include[IncRelax] != Cleared, {&inputs.relaxTime, PortPanelValues::RelaxTime}},
    };
    for (const auto &[carried, text] : texts) {
        if (carried && CommandText::unsafe(*text.first))
            return BuildOutcome::refused(CommandText::UnsafeMessage, text.second);
    }
    return {};
}

bool PortCommandBuilder::moduleFields(const Inputs &inputs, const PortPanelValues &panel,
                                      const GatewayData &data, Fields &fields)
{
    const QString &key = inputs.key;
    // "MOD23" gives board 2 and position 3. A short key or a character that is no digit gives -1,
    // and validKey decides on the pair.
    const int board = key.size() >= 5 ? key[3].digitValue() : -1;
    const int position = key.size() >= 5 ? key[4].digitValue() : -1;
    if (!GatewayData::validKey(board, position))
        return false;
    const bool kindOne = data.module(board, position).ModuleKind == QLatin1String("1");
    if (kindOne && key.contains(QLatin1String("MOD"))) {
        // Packs three switches as bits 4, 2 and 1, with audio inverted: resetStatic 1, audio 0 and
        // idLcr 1 give 4 + 2 + 1 = 7. This kind sends its options whatever the include box says.
        fields.options =
            QString::number(4 * panel.resetStatic + 2 * (panel.audio ^ 1) + panel.idLcr);
    } else if (panel.include[IncOptions] != Cleared) {
        fields.options = QString::number(4 * panel.resetStatic);
    }
    // True even though the volumes stay empty: the result only says that the key names a port.
    if (panel.include[IncVolumes] != Set)
        return true;
    if (kindOne) {
        // The sliders run the other way from the values sent: position 0 sends 4 and position 4
        // sends 0.
        fields.rx = QString::number(4 - panel.rxSe);
        fields.tx = QString::number(4 - panel.txSe);
    } else {
        // Position "3" gives tx 0 and rx 51; a text that is not in the table gives tx 3 and rx 51.
        fields.tx = tableVolume(inputs.txPosition, {250, 252, 254, 0, 2, 4, 6}, 3);
        fields.rx = tableVolume(inputs.rxPosition, {99, 83, 67, 51, 35, 19, 9}, 51);
    }
    return true;
}

BuildOutcome PortCommandBuilder::checkDigits(const Inputs &inputs, const PortPanelValues &panel)
{
    const auto set = [&panel](int box) { return panel.include[box] == Set; };
    // Runs before the range checks, so a maximum of 4 with a minimum of 5 gets this notice and not
    // the range one. The minimum is compared even when its own box is not set, and an empty one
    // counts as 0.
    if (set(IncMax) && NumberText::value(inputs.maxDigits) <= NumberText::value(inputs.minDigits)) {
        return BuildOutcome::refused(
            QStringLiteral("ERROR: Max Digit have to be bigger then Min Digit"),
            PortPanelValues::MaxDigits);
    }
    if (set(IncMin) && outside(inputs.minDigits, 2, 7))
        return BuildOutcome::refused(QStringLiteral("ERROR: Min Digit"),
                                     PortPanelValues::MinDigits);
    if (set(IncMax) && outside(inputs.maxDigits, 5, 32))
        return BuildOutcome::refused(QStringLiteral("ERROR: Max Digit"),
                                     PortPanelValues::MaxDigits);
    if (set(IncPause) && outside(inputs.pause, 1, 200)) {
        return BuildOutcome::refused(QStringLiteral("ERROR: Int Dig Pause"),
                                     PortPanelValues::IntDigPause);
    }
    if (set(IncRelax) && NumberText::value(inputs.relaxTime) > 5) {
        return BuildOutcome::refused(
            QStringLiteral("ERROR: Relax Time have to be less than 5 seconds"),
            PortPanelValues::RelaxTime);
    }
    return {};
}

void PortCommandBuilder::fillFields(const Inputs &inputs, const PortPanelValues &panel,
                                    Fields &fields)
{
    const auto kept = [&panel](int box, const QString &text) {
        return panel.include[box] == Cleared ? QString() : text;
    };
    fields.minDigits = kept(IncMin, inputs.minDigits);
    fields.maxDigits = kept(IncMax, inputs.maxDigits);
    fields.pause = kept(IncPause, inputs.pause);
    fields.sendComplete = kept(IncSendComplete, inputs.sendComplete);
    // Only a Set box converts the seconds; a box neither Set nor Cleared passes the text on as it
    // is.
    fields.relax = kept(IncRelax, panel.include[IncRelax] == Set ? relaxUnits(inputs.relaxTime)
                                                                 : inputs.relaxTime);
    if (panel.include[IncVolumes] == Cleared) {
        fields.tx.clear();
        fields.rx.clear();
    }
}

QString PortCommandBuilder::relaxUnits(const QString &seconds)
{
    const long long ms = NumberText::roundHalfEven(NumberText::value(seconds) * 1000);
    return QString::number(ms / 20);
}
