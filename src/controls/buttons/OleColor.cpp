#include "controls/buttons/OleColor.h"

#include <array>

namespace OleColor {

namespace {

constexpr int SystemColours = 31;

using Role = std::pair<QPalette::ColorGroup, QPalette::ColorRole>;

// Which palette colour stands for each system colour; the ones with no palette counterpart
// keep the classic desktop values below.
constexpr std::array<Role, SystemColours> Roles{{
    {QPalette::Active, QPalette::Dark},              // 0 scroll bar
    {QPalette::Active, QPalette::Window},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Mid},               // 10 active border
    {QPalette::Inactive, QPalette::Mid},             // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 selection
    {QPalette::Active, QPalette::HighlightedText},   // 14 selected text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip
    {QPalette::Active, QPalette::Button},            // 25 unused
    {QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},         // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},       // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    {QPalette::Active, QPalette::Window},            // 30 menu bar
}};

} // namespace

quint32 sysColor(int index, const QPalette &palette)
{
    if (index < 0 || index >= SystemColours)
        return Black;
    const Role role = Roles[std::size_t(index)];
    return fromQColor(palette.color(role.first, role.second));
}

quint32 translate(quint32 colour, const QPalette &palette)
{
    if ((colour & SystemFlag) == 0)
        return colour & 0xFFFFFFu;
    if ((colour & 0x7FFFFF00u) != 0)
        return Black;
    return sysColor(int(colour & 0xFFu), palette);
}

} // namespace OleColor
