#pragma once

#include <QImage>

// The push button's per-pixel picture compose. Colours are 0x00BBGGRR; -1 means none.
namespace TransBlt {

struct Options
{
    // Pixels of this colour stay transparent; -1 makes every pixel paint.
    qint64 maskColour = -1;
    // Paints every (or, dark-only, every dark) picture pixel in this colour; -1 for none.
    qint64 brush = -1;
    // With the brush: only pixels whose channels sum to less than 385.
    bool darkOnly = false;
    bool greyscale = false;
    // (2 x picture + background) / 3 per channel.
    bool blend = false;
};

// `source`'s top-left pixels composed over `background`; the result has the background's size.
QImage compose(const QImage &background, const QImage &source, const Options &options);
// round(round(0.3 R) + 0.59 G + 0.11 B), halves to even.
int grey(QRgb pixel);

} // namespace TransBlt
