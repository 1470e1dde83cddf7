#include "link/CommandFileLines.h"

#include <QIODevice>

namespace {

constexpr qint64 ChunkSize = 64 * 1024;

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
        if (!take(QByteArray::fromRawData(chunk.constData(), got), handler))
            return false;
    }
    if (!m_pending.isEmpty()) {
        ++m_lineNumber;
        handler(QString::fromLatin1(m_pending));
    }
    return true;
}

// Splits what arrived at its line ends; an unfinished line waits in m_pending for the rest.
bool CommandFileLines::take(const QByteArray &bytes, const LineHandler &handler)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype from = 0;
    if (m_afterCr && from < size && data[from] == '\n')
        ++from;
    m_afterCr = false;
    qsizetype start = from;
    for (qsizetype i = from; i < size; ++i) {
        const char c = data[i];
        if (c == '\0')
            return fail(QStringLiteral("a NUL byte"));
        if (c != '\r' && c != '\n')
            continue;
        ++m_lineNumber;
        if (m_pending.isEmpty()) {
            handler(QString::fromLatin1(data + start, i - start));
        } else {
            m_pending.append(data + start, i - start);
            handler(QString::fromLatin1(m_pending));
            m_pending.clear();
        }
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        else if (c == '\r' && i + 1 == size)
            m_afterCr = true;
        start = i + 1;
    }
    m_pending.append(data + start, size - start);
    return true;
}

bool CommandFileLines::fail(const QString &reason)
{
    // The line being read when it happened: the lines before it were whole.
    m_failure = QStringLiteral("line %1: %2").arg(m_lineNumber + 1).arg(reason);
    return false;
}
