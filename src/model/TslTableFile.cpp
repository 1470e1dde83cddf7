/*
 * Converts between row lists and comma-ended text lines, along two separate paths. Writing builds
 * all the bytes in memory and hands them to a QSaveFile, so the target changes only at the commit.
 * Reading loads the whole device first, then cuts lines and fields, and a bad line ends it with
 * the rows before it kept.
 */
#include "model/TslTableFile.h"

#include "model/WholeFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

QByteArray TslTableFile::text(const QList<QStringList> &rows)
{
    QByteArray bytes;
    for (const QStringList &row : rows) {
        for (const QString &cell : row)
            bytes += cell.toLatin1() + ',';
        bytes += "\r\n";
    }
    return bytes;
}

bool TslTableFile::write(const QString &path, const QList<QStringList> &rows)
{
    QSaveFile file(path);
    if (!WholeFile::open(file))
        return false;
    const QByteArray bytes = text(rows);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return WholeFile::commit(file);
}

TslTableFile::Read TslTableFile::read(QIODevice &device, int columns, int maxRows, Layout layout)
{
    Read result;
    QByteArray bytes;
    if (!readWhole(device, bytes))
        return result;
    result.readable = true;
    // CR LF must come first in the pattern; otherwise one line end would count as two and leave an
    // empty line between rows.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = QString::fromLatin1(bytes).split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    for (const QString &line : lines) {
        if (result.rows.size() >= maxRows)
            break;
        if (layout == Layout::Dela && line.isEmpty())
            break;
        const QStringList cut = fields(line, layout);
        if (line.isEmpty() || cut.size() < columns)
            return result;
        result.rows.append(cut.mid(0, columns));
    }
    result.ok = true;
    return result;
}

TslTableFile::Read TslTableFile::read(const QString &path, int columns, int maxRows, Layout layout)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read(file, columns, maxRows, layout);
}

bool TslTableFile::readWhole(QIODevice &device, QByteArray &bytes)
{
    constexpr qint64 Chunk = 64 * 1024;
    if (!device.isOpen())
        return false;
    QByteArray chunk(Chunk, Qt::Uninitialized);
    // Reads in a loop instead of with readAll(), because a negative count tells a failed read from
    // the end of the data.
    for (;;) {
        const qint64 got = device.read(chunk.data(), Chunk);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(chunk.constData(), got);
    }
}

QStringList TslTableFile::fields(const QString &line, Layout layout)
{
    QStringList cut = line.split(u',');
    // ",5,x," splits into an empty piece, 5, x and an empty piece; the comma joins the 5 and the
    // first piece goes. The leading comma guarantees that cut[1] exists.
    if (layout == Layout::Dela && line.startsWith(u',')) {
        cut[1].prepend(u',');
        cut.removeFirst();
    }
    return cut;
}
