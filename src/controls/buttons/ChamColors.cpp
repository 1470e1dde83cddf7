/*
 * Builds a button's colour table from its scheme, then adds the mask and gradient colours.
 * SetColors calls schemeTable first, because cGradientBase is derived from the cFace chosen there.
 * ShiftColor moves the channels up or down and BlendColor mixes them towards white; both serve the
 * table and later drawing.
 */
#include "controls/buttons/ChamColors.h"

#include "controls/buttons/OleColor.h"

#include <algorithm>
#include <array>

namespace ChamColors {

namespace {

constexpr int GradientLift = 48;
constexpr int SelectBlend = 176;

Table schemeTable(const Source &s, const QPalette &palette)
{
    const auto sys = [&palette](int index) { return OleColor::sysColor(index, palette); };
    const auto shift = [&s](quint32 c, int a) { return ShiftColor(c, a, false, s.softBevel); };
    Table t;
    switch (s.scheme) {
    case 2:
    case 4: {
        // Scheme 2 uses the button's own colours and scheme 4 the container's, where hovering
        // leaves the text colour unchanged.
        const bool own = s.scheme == 2;
        t.cFace = own ? OleColor::translate(s.backColor, palette) : s.containerBack;
        t.cLight = shift(t.cFace, 31);
        t.cHighlight = shift(t.cFace, 47);
        t.cShadow = shift(t.cFace, -64);
        t.cDarkShadow = shift(t.cFace, -192);
        t.cText = own ? OleColor::translate(s.foreColor, palette) : s.containerText;
        t.cTextOver = own ? OleColor::translate(s.foreOver, palette) : s.containerText;
        t.cSelect = own ? shift(t.cFace, -128) : sys(13);
        t.cSelectLight = own ? t.cFace : BlendColor(t.cSelect, SelectBlend);
        return t;
    }
    case 3:
        return {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0, 0, 0, 0, 0, 0x800000, 0xD1ADAD};
    default:
        // The zeros for cMask and cGradientBase hold their places until SetColors fills them.
        t = {sys(15), sys(22), sys(20), sys(16), sys(21), sys(18), sys(18), 0, 0, sys(13), 0};
        t.cSelectLight = BlendColor(t.cSelect, SelectBlend);
        return t;
    }
}

} // namespace

quint32 ShiftColor(quint32 colour, int amount, bool tinted, bool softBevel)
{
    if (softBevel)
        amount /= 2;
    const int b = OleColor::blue(colour);
    // Tinted blue moves in proportion to itself: with amount 48, blue 96 rises by 96 * 48 / 192 =
    // 24 while red and green rise by 48.
    std::array<int, 3> c{OleColor::red(colour) + amount, OleColor::green(colour) + amount,
                         tinted ? b + b * amount / 192 : b + amount};
    for (int &channel : c)
        channel = std::clamp(channel, 0, 255);
    return OleColor::rgb(c[0], c[1], c[2]);
}

quint32 BlendColor(quint32 colour, int amount)
{
    // With amount 176, channel 0 becomes 176, 128 becomes 39 + 176 = 215, and 255 stays 255.
    const auto blend = [amount](int x) { return std::min(255, x * (255 - amount) / 255 + amount); };
    return OleColor::rgb(blend(OleColor::red(colour)), blend(OleColor::green(colour)),
                         blend(OleColor::blue(colour)));
}

Table SetColors(const Source &source, const QPalette &palette)
{
    Table t = schemeTable(source, palette);
    t.cMask = OleColor::translate(source.maskColor, palette);
    t.cGradientBase = ShiftColor(t.cFace, GradientLift, source.buttonType == 3, source.softBevel);
    return t;
}

} // namespace ChamColors
