#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Cuts received text into lines ended by CR. The unread rest of a chunk belongs to
// the call that was given it, and each line leaves the partial buffer before it is
// handed on: a handler that lets another chunk in (a modal box) loses nothing.
class LineCutter
{
public:
    // A line is kept up to this length; the rest of it, up to its CR, is dropped, so
    // a peer that never sends a CR cannot grow the buffer without bound.
    static constexpr qsizetype MaxLineLength = 64 * 1024;

    // Hands every line the chunk completes to onLine, in order, without its CR. A NUL
    // right behind a CR is skipped, also when it comes in the next chunk; an LF there
    // starts the next line. Returns the
    // number of bytes dropped because a line ran past MaxLineLength.
    qsizetype feed(const QByteArray &chunk, const std::function<void(const QString &)> &onLine);
    // Forgets a partial line.
    void clear();

private:
    qsizetype keep(QByteArrayView part);

    QByteArray m_partial;
    bool m_afterCr = false;
};
