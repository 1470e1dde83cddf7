#include "controls/common/clsTransForm.h"

#include "controls/common/RegionFile.h"

#include <QList>
#include <QPair>
#include <QWidget>

namespace {

// The runs [start, end) of a row that stay in the shape.
using Spans = QList<QPair<int, int>>;

// Columns from pictureWidth on lie beyond the picture and stay.
Spans keptSpans(const QRgb *row, int pictureWidth, int width, QRgb cut)
{
    const auto isCut = [&](int x) { return x < pictureWidth && row[x] == cut; };
    Spans spans;
    int x = 0;
    while (x < width) {
        while (x < width && isCut(x))
            ++x;
        const int start = x;
        while (x < width && !isCut(x))
            ++x;
        if (x > start)
            spans.append({start, x});
    }
    return spans;
}

// The region is built in the form QRegion keeps itself: bands of rows sorted top to bottom, the
// runs of a band left to right, and neighbouring rows with the same runs joined into one band.
QRegion shapeOf(const QImage &pixels, QRgb cut, const QSize &size)
{
    QList<QRect> rects;
    Spans band;
    int bandTop = 0;
    const auto closeBand = [&](int bottom) {
        for (const auto &[left, right] : std::as_const(band))
            rects.append(QRect(left, bandTop, right - left, bottom - bandTop));
    };
    for (int y = 0; y < size.height(); ++y) {
        const Spans spans = y < pixels.height()
                                ? keptSpans(reinterpret_cast<const QRgb *>(pixels.constScanLine(y)),
                                            pixels.width(), size.width(), cut)
                                : Spans{{0, size.width()}};
        if (y > 0 && spans == band)
            continue;
        closeBand(y);
        band = spans;
        bandTop = y;
    }
    closeBand(size.height());
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

// The last picture shaped, so a window shaped again to the same picture (a panel built anew)
// does not scan it again.
struct LastShape
{
    QImage picture;
    QRgb cut = 0;
    QSize size;
    QRegion region;
};

} // namespace

QRegion clsTransForm::regionOf(const QImage &picture, const QColor &colour, const QSize &size)
{
    // The picture is kept as given: it shares its pixels with the window's own picture.
    static LastShape last;
    const QRgb cut = colour.rgb();
    if (last.size != size || last.cut != cut || last.picture != picture) {
        const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
        last = {picture, cut, size, shapeOf(pixels, cut, size)};
    }
    return last.region;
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
