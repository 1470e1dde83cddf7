#include "link/CommandFileLoader.h"

#include "link/BasicNumber.h"
#include "link/CommandFileLines.h"
#include "link/DebugSink.h"
#include "link/PatternCommands.h"
#include "link/Prompter.h"
#include "model/ItemTable.h"

#include <QFile>

#include <algorithm>
#include <charconv>

namespace {

const QString FileLine = QStringLiteral("Wite from file Line: ");

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(const QString &line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
}

// Whether the three characters at text spell the word.
bool spells(const char16_t *text, const char (&word)[4])
{
    return text[0] == char16_t(word[0]) && text[1] == char16_t(word[1]) &&
           text[2] == char16_t(word[2]);
}

// What a restore line says of the reset after it: true for a port or B-channel line ("PRT",
// "BCH"), false for an ISDN line ("ISD", also when it names the others), nothing otherwise. One
// pass looks for all three: a file that names none is searched to its first line.
std::optional<bool> resetMark(QStringView line)
{
    bool reset = false;
    const char16_t *text = line.utf16();
    for (qsizetype at = 0; at + 3 <= line.size(); ++at) {
        if (char16_t(text[at] - u'B') > u'P' - u'B') // digits and commas: no word starts there
            continue;
        if (spells(text + at, "ISD"))
            return false;
        reset = reset || spells(text + at, "PRT") || spells(text + at, "BCH");
    }
    return reset ? std::optional<bool>(true) : std::nullopt;
}

// The text followed by the number, written straight into one allocation: a large file gets one
// per line.
QString numbered(const QString &text, int n)
{
    char digits[12];
    char *end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    QString result(text.size() + (end - digits), Qt::Uninitialized);
    QChar *out = std::copy(text.cbegin(), text.cend(), result.data());
    std::transform(digits, end, out, [](char digit) { return QLatin1Char(digit); });
    return result;
}

// Makes room in the table for the whole file at once, so that a large file does not grow it step
// by step: the first lines tell how many bytes a line takes, the file's size how many lines come.
class TableRoom
{
public:
    static constexpr int SampleLines = 64;

    TableRoom(ItemTable &queue, const QIODevice &file)
        : queue(queue), bytesLeft(file.size() - file.pos())
    {}

    void saw(const QString &line)
    {
        if (seen == SampleLines)
            return;
        sampled += line.size() + 1;
        if (++seen == SampleLines)
            queue.Items.reserve(queue.Items.size() + expectedLines());
    }

    // Gives back room the lines did not take, should the first lines have promised too many (or the
    // file failed).
    void trim()
    {
        if (queue.Items.capacity() > 2 * queue.Items.size())
            queue.Items.squeeze();
    }

private:
    // A line that is queued takes a character and its end at the least.
    qint64 expectedLines() const
    {
        const qint64 rest = std::max<qint64>(bytesLeft - sampled, 0);
        return std::min(rest * SampleLines / sampled, rest / 2 + 1);
    }

    ItemTable &queue;
    qint64 bytesLeft;
    qint64 sampled = 0;
    int seen = 0;
};

} // namespace

CommandFileLoader::CommandFileLoader(Prompter &prompter, DebugSink &debug)
    : prompter(prompter), debug(debug)
{}

void CommandFileLoader::LoadCMDFile(ItemTable &queue, int nMode, const QString &sResponse,
                                    const CommandPattern &pattern, const QString &sPath,
                                    bool &bResetAfter)
{
    queue.ExpectedAnswer = sResponse;
    if (!hasPath(nMode, sPath))
        return;
    if (nMode != FileOnly && nMode != Combined) {
        load(queue, nMode, pattern, nullptr, bResetAfter);
        return;
    }
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly)) {
        note(QStringLiteral("the command file %1 cannot be opened (%2)")
                 .arg(sPath, file.errorString()));
        return;
    }
    load(queue, nMode, pattern, &file, bResetAfter);
}

void CommandFileLoader::LoadCMDFile(ItemTable &queue, int nMode, const QString &sResponse,
                                    const CommandPattern &pattern, QIODevice &file,
                                    bool &bResetAfter)
{
    queue.ExpectedAnswer = sResponse;
    if ((nMode == FileOnly || nMode == Combined) && !openFile(file))
        return;
    load(queue, nMode, pattern, &file, bResetAfter);
}

std::optional<qint16> CommandFileLoader::SplitIndexToken(const QString &sToken, QString &sPrefix,
                                                         QString &sSuffix)
{
    sPrefix.clear();
    sSuffix.clear();
    if (sToken.isEmpty())
        return std::nullopt;
    if (!isDigit(sToken.front())) {
        sPrefix = sToken.front();
        return BasicNumber::read(sToken.mid(1));
    }
    if (!isDigit(sToken.back())) {
        sSuffix = sToken.back();
        return BasicNumber::read(sToken.chopped(1));
    }
    return BasicNumber::read(sToken);
}

bool CommandFileLoader::hasPath(int nMode, const QString &sPath)
{
    if ((nMode != FileOnly && nMode != Combined) || !sPath.trimmed().isEmpty())
        return true;
    prompter.tell(NoFile, NoFileTitle);
    return false;
}

void CommandFileLoader::load(ItemTable &queue, int nMode, const CommandPattern &pattern,
                             QIODevice *file, bool &bResetAfter)
{
    switch (nMode) {
    case FileOnly:
        loadFile(queue, *file, bResetAfter);
        break;
    case PatternOnly:
        loadPattern(queue, pattern);
        break;
    case Combined:
        loadCombined(queue, pattern, *file);
        break;
    default:
        break;
    }
}

// Entries go in as they are read; a failure takes back every one of them. The last line that
// mentions a port, B-channel or ISDN line decides the reset; a blank line mentions none, so the
// entries are searched from the end.
void CommandFileLoader::loadFile(ItemTable &queue, QIODevice &file, bool &bResetAfter)
{
    const int before = queue.Count;
    TableRoom room(queue, file);
    CommandFileLines lines;
    const bool whole = lines.read(file, [&queue, &room](QString line) {
        room.saw(line);
        if (!isBlank(line))
            queue.append(std::move(line), numbered(FileLine, queue.Count + 1));
    });
    if (!whole) {
        queue.Items.resize(before);
        queue.Count = before;
        room.trim();
        note(QStringLiteral("the command file, ") + lines.failure());
        return;
    }
    room.trim();
    for (int i = queue.Count - 1; i >= before; --i) {
        if (const std::optional<bool> mark = resetMark(queue.Items[i].Command())) {
            bResetAfter = *mark;
            return;
        }
    }
}

void CommandFileLoader::loadPattern(ItemTable &queue, const CommandPattern &pattern)
{
    PatternCommands generated(pattern);
    if (!generated.generate()) {
        note(generated.failure());
        return;
    }
    int n = 0;
    for (const QString &command : generated.commands())
        queue.append(command, QStringLiteral("Command (%1): %2").arg(++n).arg(command));
}

void CommandFileLoader::loadCombined(ItemTable &queue, const CommandPattern &pattern,
                                     QIODevice &file)
{
    const std::optional<QStringList> lines = combinedLines(file);
    if (!lines)
        return;
    PatternCommands generated(pattern, &*lines);
    if (!generated.generate()) {
        note(generated.failure());
        return;
    }
    int n = 0;
    for (const QString &command : generated.commands())
        queue.append(command,
                     FileLine + QString::number(n++) + QStringLiteral(" ,Command: ") + command);
}

// The lines a pattern can use (one more than it may generate, to find a pattern that would take
// more); the rest is read only to prove the file whole.
std::optional<QStringList> CommandFileLoader::combinedLines(QIODevice &file)
{
    QStringList kept;
    CommandFileLines lines;
    const bool whole = lines.read(file, [&kept](QString line) {
        if (kept.size() <= MaxGenerated)
            kept << std::move(line);
    });
    if (!whole) {
        note(QStringLiteral("the command file, ") + lines.failure());
        return std::nullopt;
    }
    return kept;
}

bool CommandFileLoader::openFile(QIODevice &file)
{
    if (file.isOpen() || file.open(QIODevice::ReadOnly))
        return true;
    note(QStringLiteral("the command file cannot be opened (%1)").arg(file.errorString()));
    return false;
}

void CommandFileLoader::note(const QString &text)
{
    debug.note(QStringLiteral("Commands not loaded: ") + text);
}
