#pragma once

#include <QPalette>

// The push button's colour table by ColorScheme, and its colour arithmetic. Colours are
// 0x00BBGGRR RGB values.
namespace ChamColors {

struct Table
{
    quint32 cFace = 0;
    quint32 cLight = 0;
    quint32 cHighlight = 0;
    quint32 cShadow = 0;
    quint32 cDarkShadow = 0;
    quint32 cText = 0;
    quint32 cTextOver = 0;
    quint32 cMask = 0;
    quint32 cGradientBase = 0;
    quint32 cSelect = 0;
    quint32 cSelectLight = 0;
};

struct Source
{
    int scheme = 1;
    int buttonType = 2;
    bool softBevel = false;
    // As set: 0x00BBGGRR or a system colour 0x800000nn.
    quint32 backColor = 0;
    quint32 foreColor = 0;
    quint32 foreOver = 0;
    quint32 maskColor = 0;
    // The container's background and text, for scheme 4.
    quint32 containerBack = 0;
    quint32 containerText = 0;
};

// Adds `amount` (halved toward zero under SoftBevel) to each channel, the blue one by
// b * amount / 192 when tinted, and clamps in the direction of the amount.
quint32 ShiftColor(quint32 colour, int amount, bool tinted, bool softBevel);
// Each channel x becomes x * (255 - amount) / 255 + amount, at most 255.
quint32 BlendColor(quint32 colour, int amount);
Table SetColors(const Source &source, const QPalette &palette);

} // namespace ChamColors
