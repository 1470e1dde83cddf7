#pragma once

#include <QColor>
#include <QPalette>

// Colours of the owner-drawn buttons are 0x00BBGGRR values (red in the low byte); a value
// 0x800000nn names system colour nn, resolved through one table built from a QPalette.
namespace OleColor {

inline constexpr quint32 SystemFlag = 0x80000000u;
inline constexpr quint32 ButtonFace = 0x8000000Fu;
inline constexpr quint32 ButtonText = 0x80000012u;
inline constexpr quint32 White = 0xFFFFFFu;
inline constexpr quint32 Grey = 0x808080u;
inline constexpr quint32 Black = 0u;

// The RGB value of system colour `index` (0 to 30) under `palette`; black for other indexes.
quint32 sysColor(int index, const QPalette &palette);
// A system colour resolved, an RGB value passed through; anything else becomes black.
quint32 translate(quint32 colour, const QPalette &palette);

inline constexpr int red(quint32 bgr)
{
    return int(bgr & 0xFF);
}
inline constexpr int green(quint32 bgr)
{
    return int((bgr >> 8) & 0xFF);
}
inline constexpr int blue(quint32 bgr)
{
    return int((bgr >> 16) & 0xFF);
}
inline constexpr quint32 rgb(int r, int g, int b)
{
    return quint32(r) + 256u * quint32(g) + 65536u * quint32(b);
}
inline QColor toQColor(quint32 bgr)
{
    return QColor(red(bgr), green(bgr), blue(bgr));
}
inline quint32 fromQRgb(QRgb value)
{
    return rgb(qRed(value), qGreen(value), qBlue(value));
}
inline quint32 fromQColor(const QColor &colour)
{
    return fromQRgb(colour.rgb());
}

} // namespace OleColor
