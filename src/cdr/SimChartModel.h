#pragma once

#include <QList>
#include <QString>

#include <array>

struct GatewayData;

// The geometry of the SIM activity chart, in twips, and the interval lines of one weekday.
// Hour h (0 to 23) spans 350 twips from x = 555 + 350 h; port p (1 to 32) spans 245 twips
// from y = 555 + 245 (p - 1), and SIM slot s of the port lies 50 s below its row's top.
namespace SimChartModel {

inline constexpr int OriginX = 555;
inline constexpr int OriginY = 555;
inline constexpr int HourWidth = 350;
inline constexpr int PortHeight = 245;
inline constexpr int SlotStep = 50;
inline constexpr int Hours = 24;
inline constexpr int Ports = 32;
inline constexpr int Slots = 4;
inline constexpr int Intervals = 4;
inline constexpr int Days = 7;
// The ends of the grid lines.
inline constexpr int GridRight = 9075;
inline constexpr int GridBottom = 8475;

// The time tables' day indexes of the day buttons, left to right (Monday to Sunday).
inline constexpr std::array<int, Days> DayOrder{5, 4, 3, 2, 1, 0, 6};
inline constexpr int Monday = 5;
// The caption of day index 0 (Saturday) to 6 (Sunday).
QString dayName(int day);
// The bit of a day in a weekday mask: Sunday 1, Monday 2 ... Saturday 64.
inline constexpr int maskBit(int day)
{
    return 64 >> day;
}

// One interval line: from (x1, y) to (x2, y) in the colour of SIM slot 1 to 4.
struct Line
{
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    int slot = 0;
    bool operator==(const Line &) const = default;
};

inline constexpr int hourX(int hour)
{
    return OriginX + HourWidth * hour;
}
inline constexpr int portY(int line)
{
    return OriginY + PortHeight * line;
}

// The x of an "HH:MM" time: a text shorter than 5 characters is "00:00"; hours outside 0 to 23
// or a part that is not a number give 0, the coordinate the failed step leaves.
int timeX(const QString &time);
// One interval of SIM slot of port 1 to 32.
Line interval(int port, int slot, const QString &from, const QString &to);
// Every interval of every SIM on the day (0 to 6); an interval off that day is a mark of
// length 0 at its row's start. Always Ports x Slots x Intervals lines.
QList<Line> dayLines(const GatewayData &gateway, int day);

} // namespace SimChartModel
