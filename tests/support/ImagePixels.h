#pragma once

#include <QImage>
#include <QRect>

// Whether any pixel of area (clipped to the image) has exactly this colour.
inline bool anyPixel(const QImage &image, const QRect &area, QRgb colour)
{
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}
