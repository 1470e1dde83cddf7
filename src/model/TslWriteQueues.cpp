/*
 * Turns forms and tables into ordered lists of command strings, each paired with a label. Texts
 * are checked before they go into a command, and the first unsafe one returns a refusal without
 * commands. Entries are collected in a local list and reach the result only at the end, so a
 * refusal midway leaves nothing half queued. The block tables are sent at full size with empty
 * fields for missing rows, while the DELA list ends at its first blank number.
 */
#include "model/TslWriteQueues.h"

#include "model/CommandText.h"
#include "model/NumberText.h"

namespace {

using Entries = QList<QPair<QString, QString>>;

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
}

QString three(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QChar('0'));
}

// The first unsafe text of a row of texts, or nothing.
template <class Texts> bool anyUnsafe(const Texts &texts)
{
    for (const QString &text : texts) {
        if (CommandText::unsafe(text))
            return true;
    }
    return false;
}

TslWriteQueues::Result refused(const QString &caption, int row)
{
    return {{}, {TslWriteQueues::unsafeText(caption, row)}};
}

TslWriteQueues::Result queued(const Entries &entries)
{
    TslWriteQueues::Result result;
    result.commands.fill(entries);
    return result;
}

// An index outside 0 to 2, including -1 for no selection, becomes 3. The by-prefix flag only
// shifts 1 and 2, to 5 and 6; 0 and 3 ignore it.
int modeDigit(const TslPortsForm &form)
{
    const int mode = form.mode >= 0 && form.mode <= 2 ? form.mode : 3;
    if (form.byPrefix && (mode == 1 || mode == 2))
        return mode + 4;
    return mode;
}

// Texts are tested in the order waiting time, ports, number modification, and the range comes
// last, so only the first cause is reported. An empty optional means the form may be queued.
std::optional<TslWriteQueues::Result> portsRefusal(const TslPortsForm &form)
{
    if (CommandText::unsafe(form.waitingTime))
        return refused(QStringLiteral("Waiting time of free port"), 1);
    for (int i = 0; i < int(form.ports.size()); ++i) {
        if (anyUnsafe(std::array{form.ports[i].bchTag, form.ports[i].prefixGroup}))
            return refused(QStringLiteral("Prefix group"), i + 1);
    }
    for (int j = 0; j < int(form.numModif.size()); ++j) {
        if (anyUnsafe(form.numModif[j]))
            return refused(QStringLiteral("Number Modification"), j + 1);
    }
    const double wait = NumberText::value(form.waitingTime);
    // The limits 0 and 250 themselves pass. This refusal carries two texts where the others carry
    // one.
    if (wait < 0 || wait > TslWriteQueues::MaxWaitingTime)
        return TslWriteQueues::Result{{},
                                      {TslWriteQueues::WaitingTimeRange, TslWriteQueues::NoChange}};
    return std::nullopt;
}

} // namespace

QString TslWriteQueues::unsafeText(const QString &caption, int row)
{
    return QStringLiteral("ERROR: ',' and line breaks are not allowed: %1, row %2")
        .arg(caption)
        .arg(row);
}

TslWriteQueues::Result TslWriteQueues::WriteTslPortsQueue(const TslPortsForm &form)
{
    if (const auto refusal = portsRefusal(form))
        return *refusal;
    Entries entries;
    entries.append({QStringLiteral("C_SEL%1").arg(modeDigit(form)), "Allocation Mode"});
    entries.append({QStringLiteral("C_WTP") + form.waitingTime, "Waiting time of free port"});
    for (int i = 0; i < int(form.ports.size()); ++i) {
        const TslPortsForm::Port &port = form.ports[i];
        // Ports fill four positions per board: index 13 is board 4, position 2, labelled Port 14.
        const int board = i / 4 + 1;
        const int position = i % 4 + 1;
        // Both texts go in with one arg() call, so a percent sign and digit inside the first
        // cannot be taken for the place of the second. The tag is padded to two digits: "7" is
        // sent as "07" and an empty one as "00".
        entries.append({QStringLiteral("C_PRT%1%2,%3,%4,%5")
                            .arg(board)
                            .arg(position)
                            .arg(port.enabled ? 1 : 0)
                            .arg(port.bchTag.rightJustified(2, QChar('0')), port.prefixGroup),
                        QStringLiteral("Port %1").arg(i + 1)});
    }
    // Line number 00 carries the mode, which is why the lines themselves count from 01.
    entries.append({QStringLiteral("C_EDN00,%1").arg(form.numModMode), "Number Modification Mode"});
    for (int j = 1; j <= int(form.numModif.size()); ++j) {
        const auto &line = form.numModif[j - 1];
        entries.append({QStringLiteral("C_EDN%1,%2,%3").arg(two(j), line[0], line[1]),
                        QStringLiteral("Number Modification Line: %1").arg(j)});
    }
    entries.append({QStringLiteral("C_RBT"), QStringLiteral("Reset request")});
    return queued(entries);
}

TslWriteQueues::Result TslWriteQueues::WriteTslBchQueue(const TslChannelsForm &form)
{
    for (int n = 0; n < int(form.numbers.size()); ++n) {
        if (CommandText::unsafe(form.numbers[n]))
            return refused(QStringLiteral("Outgoing Number"), n + 1);
    }
    for (int r = 0; r < int(form.causes.size()); ++r) {
        if (CommandText::unsafe(form.causes[r]))
            return refused(QStringLiteral("Cause"), r + 1);
    }
    Entries entries;
    for (int n = 1; n <= int(form.numbers.size()); ++n) {
        // A disabled channel still sends its number, with 0 in front of it.
        entries.append({QStringLiteral("C_BCH%1,%2,%3")
                            .arg(two(n))
                            .arg(form.enabled[n - 1] ? 1 : 0)
                            .arg(form.numbers[n - 1]),
                        QStringLiteral("B-CH %1").arg(n)});
    }
    // The causes share one command; an empty one keeps its comma, so the later ones stay in their
    // places.
    const QStringList causes(form.causes.begin(), form.causes.end());
    entries.append({QStringLiteral("C_CCC") + causes.join(u','), "Call Clearing Causes"});
    entries.append({QStringLiteral("C_RBT"), QStringLiteral("Reset request")});
    return queued(entries);
}

TslWriteQueues::Result TslWriteQueues::prefixBlocks(const QList<std::array<QString, 3>> &rows)
{
    // Rows past PrefixRows are neither checked nor sent.
    for (int r = 0; r < rows.size() && r < PrefixRows; ++r) {
        if (anyUnsafe(rows[r]))
            return refused(QStringLiteral("Prefixes"), r + 1);
    }
    Entries entries;
    for (int block = 1; block <= PrefixRows / BlockRows; ++block) {
        QString line = QStringLiteral("C_PRF") + two(block);
        // Block 2 takes the zero-based rows 8 to 15. Past the end of the list a row goes out as
        // three empty fields, so each block has 24 fields and a short list still yields all 64
        // blocks.
        for (int r = (block - 1) * BlockRows; r < block * BlockRows; ++r) {
            const std::array<QString, 3> row = r < rows.size() ? rows[r] : std::array<QString, 3>{};
            line += u',' + row[0] + u',' + row[1] + u',' + row[2];
        }
        entries.append({line, QStringLiteral("Prefixes block: %1").arg(block)});
    }
    return queued(entries);
}

TslWriteQueues::Result TslWriteQueues::accessBlocks(int mode,
                                                    const QList<std::array<QString, 2>> &rows)
{
    for (int r = 0; r < rows.size() && r < AccessRows; ++r) {
        if (anyUnsafe(rows[r]))
            return refused(QStringLiteral("Access to E1"), r + 1);
    }
    // Block number 000 carries the mode, so the data blocks start at 001; they run to 128 and need
    // three digits.
    Entries entries{{QStringLiteral("C_ICL000,%1").arg(mode), "Access to E1 Mode"}};
    for (int block = 1; block <= AccessRows / BlockRows; ++block) {
        QString line = QStringLiteral("C_ICL") + three(block);
        for (int r = (block - 1) * BlockRows; r < block * BlockRows; ++r) {
            const std::array<QString, 2> row = r < rows.size() ? rows[r] : std::array<QString, 2>{};
            line += u',' + row[1] + u',' + row[0];
        }
        entries.append({line, QStringLiteral("Access to E1 block: %1").arg(block)});
    }
    return queued(entries);
}

TslWriteQueues::Result TslWriteQueues::delaWrite(int enableIndex, const QString &function,
                                                 const QList<std::array<QString, 2>> &rows)
{
    if (CommandText::unsafe(function))
        return refused(QStringLiteral("DELA function"), 1);
    // The XOR with 1 swaps 0 and 1, so list position 0 is sent as 1 and position 1 as 0.
    Entries entries{
        {QStringLiteral("C_DST%1,%2").arg(enableIndex ^ 1).arg(function), "DELA function"}};
    for (int r = 0; r < rows.size() && r < PrefixRows; ++r) {
        // The blank test comes before the unsafe test, so the row with the first blank number and
        // those after it are neither checked nor sent. A number made only of spaces counts as
        // blank.
        if (rows[r][0].trimmed().isEmpty())
            break;
        if (anyUnsafe(rows[r]))
            return refused(QStringLiteral("Unlimited DELA Calls"), r + 1);
        entries.append({QStringLiteral("C_DSC255,%1,%2").arg(rows[r][0], rows[r][1]),
                        QStringLiteral("Unimited DELA calls row %1").arg(r + 1)});
    }
    return queued(entries);
}

// The description is only the label of the queued command, and caption and row serve only the
// refusal, so just the two texts that are sent are checked.
TslWriteQueues::Result TslWriteQueues::delaLine(const QString &number, const QString &extension,
                                                const QString &description, const QString &caption,
                                                int row)
{
    if (anyUnsafe(std::array{number, extension}))
        return refused(caption, row);
    return queued({{QStringLiteral("C_DSC255,%1,%2").arg(number, extension), description}});
}
