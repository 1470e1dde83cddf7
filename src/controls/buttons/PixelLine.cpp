/*
 * Draws thin lines, region borders and dotted focus rectangles out of pixel-sized fills. The focus
 * rectangle reads old colours from the image and writes through the painter with the same
 * coordinates, so both must share one origin and scale.
 */
#include "controls/buttons/PixelLine.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace PixelLine {

namespace {

void invert(QPainter &painter, const QImage &image, int x, int y)
{
    if (!image.rect().contains(x, y))
        return;
    const QRgb old = image.pixel(x, y);
    // A fully transparent pixel counts as white and therefore turns black.
    const QRgb base = qAlpha(old) == 0 ? qRgb(255, 255, 255) : old;
    painter.fillRect(x, y, 1, 1, QColor(255 - qRed(base), 255 - qGreen(base), 255 - qBlue(base)));
}

} // namespace

void draw(QPainter &painter, QPoint from, QPoint to, const QColor &colour)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (dy == 0 && dx != 0) {
        // The end point is left out in either direction: from x 5 to x 2 this fills 3, 4 and 5.
        // Equal points draw nothing.
        painter.fillRect(dx > 0 ? from.x() : to.x() + 1, from.y(), std::abs(dx), 1, colour);
        return;
    }
    if (dx == 0 && dy != 0) {
        painter.fillRect(from.x(), dy > 0 ? from.y() : to.y() + 1, 1, std::abs(dy), colour);
        return;
    }
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i) {
        const int x = from.x() + int(std::lround(double(dx) * i / steps));
        const int y = from.y() + int(std::lround(double(dy) * i / steps));
        painter.fillRect(x, y, 1, 1, colour);
    }
}

void pixel(QPainter &painter, int x, int y, const QColor &colour)
{
    painter.fillRect(x, y, 1, 1, colour);
}

QRegion border(const QRegion &region)
{
    // Eroding sideways and then vertically keeps only pixels whose eight neighbours are all
    // inside, so a 3 x 3 block loses its centre and the other eight pixels remain.
    QRegion eroded = region & region.translated(1, 0) & region.translated(-1, 0);
    eroded = eroded & eroded.translated(0, 1) & eroded.translated(0, -1);
    return region.subtracted(eroded);
}

void focusRect(QPainter &painter, const QImage &image, const QRect &rect)
{
    if (rect.isEmpty())
        return;
    const auto visit = [&](int x, int y) {
        if ((x - rect.left() + y - rect.top()) % 2 == 0)
            invert(painter, image, x, y);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        visit(x, rect.top());
        if (rect.bottom() != rect.top())
            visit(x, rect.bottom());
    }
    // Skips the rows already done, and the checks for a single row or column avoid a second visit,
    // which could invert a pixel back.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        visit(rect.left(), y);
        if (rect.right() != rect.left())
            visit(rect.right(), y);
    }
}

} // namespace PixelLine
