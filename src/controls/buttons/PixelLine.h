#pragma once

#include <QColor>
#include <QPoint>
#include <QRegion>

class QPainter;

// One-pixel drawing for the buttons' outlines: a line leaves its end point out.
namespace PixelLine {

void draw(QPainter &painter, QPoint from, QPoint to, const QColor &colour);
void pixel(QPainter &painter, int x, int y, const QColor &colour);
// The pixels of `region` with a neighbour (of eight) outside it: a one-pixel frame inside it.
QRegion border(const QRegion &region);
// Every other pixel of the rectangle's frame of `image` inverted, starting at its top-left
// pixel, drawn through `painter` (which paints on `image`); blank pixels count as white.
void focusRect(QPainter &painter, const QImage &image, const QRect &rect);

} // namespace PixelLine
