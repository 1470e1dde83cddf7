/*
 * Derives the button's colours from a few base colours with whole-number channel shifts, and
 * builds gradients from running floating-point sums. The public shift functions end in one shared
 * single-pass helper, and the cache by style is made from those shifts, so a change to the
 * clamping or the blue scaling alters the cached colours too. Nothing is remembered between calls.
 */
#include "controls/buttons/HButtonColor.h"

#include "controls/buttons/OleColor.h"

#include <algorithm>
#include <array>

namespace HButtonColor {

namespace {

constexpr int MaxRepeats = 2;
constexpr int ZeroAmountRetry = 64;

// The blue division drops its fraction toward zero: white shifted by -32 with proportional blue
// gives 255 - 42 = 213 in blue and 223 in red and green. Clamping comes before inversion, which
// keeps inverted channels within 0 to 255.
quint32 shiftOnce(quint32 colour, int amount, ShiftFlags flags)
{
    const int b = OleColor::blue(colour);
    std::array<int, 3> channel{OleColor::red(colour) + amount, OleColor::green(colour) + amount,
                               flags.proportionalBlue ? b + b * amount / 192 : b + amount};
    for (int &c : channel) {
        c = std::clamp(c, 0, 255);
        if (flags.invert)
            c = 255 - c;
    }
    return OleColor::rgb(channel[0], channel[1], channel[2]);
}

} // namespace

quint32 ShiftColor(quint32 colour, int &amount, ShiftFlags flags)
{
    quint32 result = shiftOnce(colour, amount, flags);
    for (int repeat = 0; flags.avoidExtremes && repeat < MaxRepeats; ++repeat) {
        if (result != OleColor::Black && result != OleColor::White)
            break;
        // White with amount 0 is retried with 64, clamps to white again, then is retried with -64;
        // the result is 191 in each channel and the caller's amount ends at -64.
        amount = amount == 0 ? ZeroAmountRetry : -amount;
        result = shiftOnce(colour, amount, flags);
    }
    return result;
}

quint32 shifted(quint32 colour, int amount, bool proportionalBlue)
{
    return ShiftColor(colour, amount, {proportionalBlue, false, false});
}

Cache colourCache(int buttonStyle, quint32 backColor, quint32 hoverBackColor)
{
    using OleColor::Grey;
    using OleColor::White;
    switch (buttonStyle) {
    case 2: {
        const quint32 face = shifted(backColor, 48, true);
        return {face, shifted(face, -32, true), shifted(hoverBackColor, 48, true),
                shifted(White, -32, true)};
    }
    case 3: {
        const quint32 edge = shifted(Grey, 12);
        return {backColor, edge, hoverBackColor, shifted(edge, 31)};
    }
    case 7:
        return {shifted(backColor, 31), shifted(Grey, -16), shifted(hoverBackColor, 31),
                shifted(Grey, 16, true)};
    default:
        return {backColor, backColor, hoverBackColor, shifted(White, -32)};
    }
}

QList<quint32> GradientColors(int count, quint32 first, quint32 second)
{
    QList<quint32> steps;
    if (count <= 0)
        return steps;
    steps.reserve(count);
    steps.append(first);
    // With a count of 1 this is 0 and the divisions below give no usable step, but the loop that
    // reads them does not run. Four steps from 0 to 255 advance by 85: 0, 85, 170, 255.
    const float n = float(count - 1);
    const std::array<float, 3> from{float(OleColor::red(first)), float(OleColor::green(first)),
                                    float(OleColor::blue(first))};
    const std::array<float, 3> step{(float(OleColor::red(second)) - from[0]) / n,
                                    (float(OleColor::green(second)) - from[1]) / n,
                                    (float(OleColor::blue(second)) - from[2]) / n};
    std::array<float, 3> running = from;
    for (int j = 1; j < count; ++j) {
        std::array<int, 3> c{};
        for (std::size_t k = 0; k < 3; ++k) {
            running[k] += step[k];
            c[k] = int(std::clamp(running[k], 0.0f, 255.0f));
        }
        steps.append(OleColor::rgb(c[0], c[1], c[2]));
    }
    return steps;
}

} // namespace HButtonColor
