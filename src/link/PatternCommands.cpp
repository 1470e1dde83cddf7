/*
 * Turns a pattern into a list of commands by recursion, one level per index. The index texts are
 * read and checked first, then the number of passes is worked out before any command is built, so
 * an oversized pattern is refused early. After that, run builds the text from left to right and
 * yield completes each command. A false result from run means either a failure or a file that has
 * no lines left, and generate tells the two apart.
 */
#include "link/PatternCommands.h"

#include "link/BasicNumber.h"
#include "link/CommandFileLoader.h"

#include <limits>

namespace {

// Cannot be mistaken for a real count, since passes returns 0 or more otherwise.
constexpr qint64 Endless = -1;

QString tooMany()
{
    return QStringLiteral("more than %1 commands").arg(CommandFileLoader::MaxGenerated);
}

} // namespace

// The pattern and the lines are not copied: both must outlive this object.
PatternCommands::PatternCommands(const CommandPattern &pattern, const QStringList *fileLines)
    : m_pattern(pattern), m_lines(fileLines), m_head(pattern.head.trimmed()),
      m_tail(fileLines ? pattern.tail.trimmed() : pattern.tail)
{}

bool PatternCommands::generate()
{
    m_commands.clear();
    m_nextLine = 0;
    m_linesUsedUp = false;
    if (m_pattern.breaksLines())
        return fail(QStringLiteral("a line break or NUL in the pattern"));
    // Without a first End there is nothing to loop over. With a file, one command is made from its
    // first line, and an empty file gives none, yet succeeds.
    if (m_pattern.end[0].trimmed().isEmpty()) {
        if (!m_lines)
            return fail(QStringLiteral("index 0 has no End"));
        if (!m_lines->isEmpty())
            m_commands << m_head + m_tail + m_lines->first();
        return true;
    }
    if (!readIndexes() || !boundedOrFail())
        return false;
    // m_linesUsedUp is set only when yield runs out of lines, so a real failure still comes back
    // false.
    return run(0, m_head) || m_linesUsedUp;
}

bool PatternCommands::readIndexes()
{
    m_indexes.clear();
    // The first blank End closes the list, so an index filled in after it is ignored.
    for (int i = 0; i < CommandPattern::Indexes && !m_pattern.end[i].trimmed().isEmpty(); ++i) {
        if (!readIndex(i))
            return false;
    }
    return true;
}

bool PatternCommands::readIndex(int i)
{
    Index index;
    const std::optional<qint16> end =
        CommandFileLoader::SplitIndexToken(m_pattern.end[i], index.prefix, index.suffix);
    const std::optional<qint16> start = BasicNumber::read(m_pattern.start[i]);
    const std::optional<qint16> step = BasicNumber::read(m_pattern.step[i]);
    if (!end || !start || !step)
        return fail(QStringLiteral("a value of index %1 is beyond -32768 to 32767").arg(i));
    index.start = *start;
    index.end = *end;
    index.step = *step;
    m_indexes.append(index);
    return true;
}

// A pattern alone must stay within the limit as a whole; with a file each pass takes a line, so
// the lines bound the loops. An index without passes leaves nothing to loop over.
bool PatternCommands::boundedOrFail()
{
    qint64 total = 1;
    bool endless = false;
    for (const Index &index : std::as_const(m_indexes)) {
        const qint64 count = passes(index);
        // One empty loop means no commands at all. With the indexes cleared, run succeeds at once.
        if (count == 0) {
            m_indexes.clear();
            return true;
        }
        endless = endless || count == Endless;
        total *= count == Endless ? 1 : count;
    }
    if (!m_lines && (endless || total > CommandFileLoader::MaxGenerated))
        return fail(tooMany());
    return true;
}

// False when the generation stops: a failure, or the file's lines used up.
bool PatternCommands::run(int level, const QString &built)
{
    if (m_indexes.isEmpty())
        return true;
    const Index &index = m_indexes[level];
    // An int, so a step past the 16-bit range is seen and not wrapped. From 32760 to 32767 by 5,
    // the passes 32760 and 32765 are followed by 32770, which fails. Step 0 repeats until the
    // file's lines end.
    for (int value = index.start; index.step >= 0 ? value <= index.end : value >= index.end;) {
        const QString here = built + index.prefix + QString::number(value) + index.suffix;
        const bool goOn = level + 1 < m_indexes.size() ? run(level + 1, here) : yield(here);
        if (!goOn)
            return false;
        value += index.step;
        if (value < std::numeric_limits<qint16>::min() ||
            value > std::numeric_limits<qint16>::max())
            return fail(QStringLiteral("index %1 runs beyond -32768 to 32767").arg(level));
    }
    return true;
}

bool PatternCommands::yield(const QString &built)
{
    QString command = built + m_tail;
    if (m_lines) {
        if (m_nextLine >= m_lines->size()) {
            m_linesUsedUp = true;
            return false;
        }
        command += m_lines->at(m_nextLine++);
    }
    // Also limits combined mode, where boundedOrFail lets a long file through.
    if (m_commands.size() >= CommandFileLoader::MaxGenerated)
        return fail(tooMany());
    m_commands << command;
    return true;
}

bool PatternCommands::fail(const QString &reason)
{
    m_failure = reason;
    // No partial list is left behind after a failure.
    m_commands.clear();
    return false;
}

qint64 PatternCommands::passes(const Index &index)
{
    if (index.step == 0)
        return index.start <= index.end ? Endless : 0;
    // From 1 to 10 by 4 the span is 9, and 9 / 4 + 1 gives 3 passes: 1, 5, 9.
    const qint64 span =
        index.step > 0 ? qint64(index.end) - index.start : qint64(index.start) - index.end;
    return span < 0 ? 0 : span / qAbs(qint64(index.step)) + 1;
}
