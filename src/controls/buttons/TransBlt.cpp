/*
 * Lays a picture over a background pixel by pixel: compose() skips masked and fully transparent
 * pixels and hands the rest to composed(), which picks one effect.
 */
#include "controls/buttons/TransBlt.h"

#include "controls/buttons/OleColor.h"

#include <algorithm>
#include <cmath>

namespace TransBlt {

namespace {

constexpr int DarkLimit = 385;

// The first matching option wins: brush, then greyscale, then blend, then a plain copy made
// opaque.
QRgb composed(QRgb src, QRgb bg, const Options &o)
{
    if (o.brush >= 0) {
        // Channels 128, 128, 128 sum to 384 and take the brush; 129, 128, 128 reach 385 and keep
        // the background.
        if (o.darkOnly && qRed(src) + qGreen(src) + qBlue(src) >= DarkLimit)
            return bg;
        return OleColor::toQColor(quint32(o.brush)).rgb();
    }
    if (o.greyscale) {
        const int g = grey(src);
        return qRgb(g, g, g);
    }
    if (o.blend)
        return qRgb((2 * qRed(src) + qRed(bg)) / 3, (2 * qGreen(src) + qGreen(bg)) / 3,
                    (2 * qBlue(src) + qBlue(bg)) / 3);
    return src | 0xFF000000u;
}

} // namespace

int grey(QRgb pixel)
{
    // Pure red gives 76.5, which rounds to the even 76 before the other channels are added.
    const double red = std::nearbyint(0.3 * qRed(pixel));
    return int(std::nearbyint(red + 0.59 * qGreen(pixel) + 0.11 * qBlue(pixel)));
}

QImage compose(const QImage &background, const QImage &source, const Options &options)
{
    QImage out = background.convertToFormat(QImage::Format_ARGB32);
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    const int w = std::min(out.width(), src.width());
    const int h = std::min(out.height(), src.height());
    // Held in 64 bits so that -1 can never equal an opaque pixel such as 0xFFFFFFFF.
    const qint64 mask = options.maskColour >= 0
                            ? qint64(OleColor::toQColor(quint32(options.maskColour)).rgb())
                            : -1;
    for (int y = 0; y < h; ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *d = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qint64(s[x] | 0xFF000000u) == mask || qAlpha(s[x]) == 0)
                continue;
            d[x] = composed(s[x], d[x], options);
        }
    }
    return out;
}

} // namespace TransBlt
