#include "link/LineCutter.h"

#include <utility>

qsizetype LineCutter::feed(const QByteArray &chunk,
                           const std::function<void(const QString &)> &onLine)
{
    // A copy of our own: the caller's array may change while a line is handled.
    const QByteArray local = chunk;
    QByteArrayView rest(local);
    if (!rest.isEmpty() && std::exchange(m_afterCr, false) && rest.startsWith('\0')) {
        rest = rest.sliced(1);
    }
    qsizetype dropped = 0;
    for (;;) {
        const qsizetype cr = rest.indexOf('\r');
        if (cr < 0) {
            return dropped + keep(rest);
        }
        dropped += keep(rest.first(cr));
        const QString line = QString::fromLatin1(std::exchange(m_partial, QByteArray()));
        rest = rest.sliced(cr + 1);
        if (rest.startsWith('\0')) {
            rest = rest.sliced(1);
        } else {
            // The NUL of a CR NUL pair may come in the next chunk.
            m_afterCr = rest.isEmpty();
        }
        onLine(line);
    }
}

void LineCutter::clear()
{
    m_partial.clear();
    m_afterCr = false;
}

qsizetype LineCutter::keep(QByteArrayView part)
{
    const qsizetype taken = qMin(part.size(), MaxLineLength - m_partial.size());
    m_partial.append(part.first(taken));
    return part.size() - taken;
}
