/*
 * Converts between a QRegion and its raw binary form, in memory and on disk. The file methods only
 * move bytes and leave the format to toData() and fromData(), which must stay mirror images of
 * each other. Loading reports every failure, from opening to parsing, with the same message.
 */
#include "controls/common/RegionFile.h"

#include "model/WholeFile.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint32 HeaderSize = 32;
constexpr qint32 RectangleType = 1;
constexpr qint32 RectangleSize = 16;
const QString LoadError = QStringLiteral("Unable to read region data in LoadRegionDataFromFile");

void writeRect(QDataStream &out, const QRect &rect)
{
    // QRect's right() and bottom() are inclusive, hence the + 1 that readRect() takes off again:
    // QRect(2, 3, 4, 5) is written as 2, 3, 6, 8.
    out << qint32(rect.left()) << qint32(rect.top()) << qint32(rect.right() + 1)
        << qint32(rect.bottom() + 1);
}

QRect readRect(QDataStream &in)
{
    qint32 left = 0, top = 0, right = 0, bottom = 0;
    in >> left >> top >> right >> bottom;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

QByteArray RegionFile::toData(const QRegion &region)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const qint32 count = qint32(region.rectCount());
    out << HeaderSize << RectangleType << count << qint32(count * RectangleSize);
    writeRect(out, region.boundingRect());
    for (const QRect &rect : region)
        writeRect(out, rect);
    return data;
}

std::optional<QRegion> RegionFile::fromData(const QByteArray &data, QString *error)
{
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 size = 0, type = 0, count = 0, bytes = 0;
    in >> size >> type >> count >> bytes;
    // Reads past the end give zeros, so short data fails here too. The sum is in 64 bits because a
    // large count times 16 would overflow 32. Two rectangles need 64 bytes; further bytes are
    // ignored.
    const bool sound = data.size() >= HeaderSize && size == HeaderSize && type == RectangleType &&
                       count >= 0 && HeaderSize + qint64(count) * RectangleSize <= data.size();
    if (!sound) {
        if (error)
            *error = LoadError;
        return std::nullopt;
    }
    // The bounding rectangle is read only to step over it to the first rectangle.
    readRect(in);
    QRegion region;
    for (qint32 i = 0; i < count; ++i)
        region += readRect(in);
    return region;
}

bool RegionFile::SaveRegionDataToFile(const QRegion &region, const QString &path, QString *error)
{
    QSaveFile file(path);
    // The commit comes last and only after a full write, since it replaces the old file.
    const bool saved =
        WholeFile::open(file) && file.write(toData(region)) >= 0 && WholeFile::commit(file);
    if (!saved && error)
        *error = QStringLiteral("Unable to get region data in SaveRegionDataToFile");
    return saved;
}

std::optional<QRegion> RegionFile::LoadRegionDataFromFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = LoadError;
        return std::nullopt;
    }
    return fromData(file.readAll(), error);
}
