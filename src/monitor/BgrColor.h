#pragma once

#include <QColor>

// Colours as the settings and the gateway's tables hold them: 0x00BBGGRR, red in the low byte.
namespace BgrColor {

inline QColor fromBgr(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline unsigned toBgr(const QColor &colour)
{
    return unsigned(colour.red()) | (unsigned(colour.green()) << 8) |
           (unsigned(colour.blue()) << 16);
}

} // namespace BgrColor
