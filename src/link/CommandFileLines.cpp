#include "link/CommandFileLines.h"

#include <QIODevice>

#include <cstring>

namespace {

constexpr qint64 ChunkSize = 64 * 1024;

// The CR and LF positions of a chunk, each found by one forward search, so that a file whose
// lines end with only one of them is still searched once.
class LineEnds
{
public:
    LineEnds(const char *data, qsizetype size) : data(data), size(size) {}

    // The first CR or LF at or after from; -1 when there is none.
    qsizetype next(qsizetype from)
    {
        refresh(cr, '\r', from);
        refresh(lf, '\n', from);
        if (cr < 0 || lf < 0)
            return qMax(cr, lf);
        return qMin(cr, lf);
    }

private:
    static constexpr qsizetype Stale = -2;

    void refresh(qsizetype &cached, char c, qsizetype from)
    {
        if (cached != -1 && cached < from) {
            const void *at = from < size ? std::memchr(data + from, c, size - from) : nullptr;
            cached = at ? static_cast<const char *>(at) - data : -1;
        }
    }

    const char *data;
    qsizetype size;
    qsizetype cr = Stale;
    qsizetype lf = Stale;
};

} // namespace

bool CommandFileLines::read(QIODevice &device, const LineHandler &handler)
{
    m_pending.clear();
    m_afterCr = false;
    m_lineNumber = 0;
    m_failure.clear();
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(chunk.data(), ChunkSize);
        if (got < 0)
            return fail(QStringLiteral("the file cannot be read (%1)").arg(device.errorString()));
        if (got == 0)
            break;
        if (!take(chunk.constData(), got, handler))
            return false;
    }
    if (!m_pending.isEmpty())
        deliver(nullptr, 0, handler);
    return true;
}

// Splits what arrived at its line ends; an unfinished line waits in m_pending for the rest. The
// lines before a NUL byte are whole; the one holding it fails the file.
bool CommandFileLines::take(const char *data, qsizetype size, const LineHandler &handler)
{
    const char *nul = static_cast<const char *>(std::memchr(data, '\0', size));
    const qsizetype usable = nul ? nul - data : size;
    qsizetype start = m_afterCr && data[0] == '\n' ? 1 : 0;
    m_afterCr = false;
    LineEnds ends(data, usable);
    for (qsizetype end = ends.next(start); end >= 0; end = ends.next(start)) {
        deliver(data + start, end - start, handler);
        start = end + 1;
        if (data[end] == '\r' && start < usable && data[start] == '\n')
            ++start;
        else if (data[end] == '\r' && start == size)
            m_afterCr = true;
    }
    if (nul)
        return fail(QStringLiteral("a NUL byte"));
    m_pending.append(data + start, size - start);
    return true;
}

// One line: the bytes given, behind what waited of it in m_pending.
void CommandFileLines::deliver(const char *bytes, qsizetype size, const LineHandler &handler)
{
    ++m_lineNumber;
    if (m_pending.isEmpty()) {
        handler(QString::fromLatin1(bytes, size));
        return;
    }
    m_pending.append(bytes, size);
    handler(QString::fromLatin1(m_pending));
    m_pending.clear();
}

bool CommandFileLines::fail(const QString &reason)
{
    // The line being read when it happened: the lines before it were whole.
    m_failure = QStringLiteral("line %1: %2").arg(m_lineNumber + 1).arg(reason);
    return false;
}
