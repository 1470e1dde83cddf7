#pragma once

#include <QList>
#include <QtGlobal>

// The colour arithmetic of the self-painted button: shifts, the colour cache by style and the
// gradient steps. Colours are 0x00BBGGRR RGB values.
namespace HButtonColor {

struct ShiftFlags
{
    bool proportionalBlue = false;
    bool avoidExtremes = false;
    bool invert = false;
};

// Adds `amount` to each channel (blue by b * amount / 192 with proportional blue), clamps and
// optionally inverts. With avoid-extremes a black or white result is retried with the amount
// negated (0 becomes 64), at most twice; `amount` keeps the changed value.
quint32 ShiftColor(quint32 colour, int &amount, ShiftFlags flags = {});
quint32 shifted(quint32 colour, int amount, bool proportionalBlue = false);

struct Cache
{
    quint32 face = 0;
    quint32 edge = 0;
    quint32 hoverFace = 0;
    quint32 checkedFace = 0;
};

// The cache from the translated back and hover back colours, by ButtonStyle.
Cache colourCache(int buttonStyle, quint32 backColor, quint32 hoverBackColor);

// `count` steps from `first` to `second`, in single precision, each channel cut to a whole
// number; one step gives the first colour, none gives an empty list.
QList<quint32> GradientColors(int count, quint32 first, quint32 second);

} // namespace HButtonColor
