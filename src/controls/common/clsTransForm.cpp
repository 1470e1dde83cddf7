#include "controls/common/clsTransForm.h"

#include "controls/common/RegionFile.h"

#include <QWidget>

QRegion clsTransForm::regionOf(const QImage &picture, const QColor &colour, const QSize &size)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb cut = colour.rgb();
    QRegion region(QRect(QPoint(0, 0), size));
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        int x = 0;
        while (x < pixels.width()) {
            if (row[x] != cut) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < pixels.width() && row[x] == cut)
                ++x;
            region -= QRect(start, y, x - start, 1);
        }
    }
    return region;
}

bool clsTransForm::ShapeMe(QWidget &obj, const QImage &picture, const QColor &colour, bool load,
                           const QString &fileName, QString *error)
{
    QRegion region;
    if (load && !fileName.isEmpty()) {
        const std::optional<QRegion> loaded = RegionFile::LoadRegionDataFromFile(fileName, error);
        if (!loaded)
            return false;
        region = *loaded;
    } else {
        region = regionOf(picture, colour, obj.size());
        if (!fileName.isEmpty() && !RegionFile::SaveRegionDataToFile(region, fileName, error))
            return false;
    }
    obj.setMask(region);
    return true;
}
