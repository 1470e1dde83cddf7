#pragma once

#include <QRegion>
#include <QString>

#include <optional>

// A region as raw region data: a 32-byte header (dwSize 32, iType 1, nCount, nRgnSize and the
// bounding rectangle) and nCount rectangles of 16 bytes (left, top, right, bottom, right and
// bottom exclusive), all 32-bit little-endian, nothing before or after.
class RegionFile
{
public:
    static QByteArray toData(const QRegion &region);
    // Empty, with the reason in `error`, unless the header is sound and holds its rectangles.
    static std::optional<QRegion> fromData(const QByteArray &data, QString *error);

    // Written through a save file, so a failed write leaves the old file in place.
    static bool SaveRegionDataToFile(const QRegion &region, const QString &path, QString *error);
    static std::optional<QRegion> LoadRegionDataFromFile(const QString &path, QString *error);
};
