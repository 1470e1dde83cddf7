/*
 * Turns the SIMs' time tables into chart lines for one day. dayLines walks the ports, slots and
 * intervals and passes each pair of times to interval, which gets both ends from timeX and the
 * height from the port and slot.
 */
#include "cdr/SimChartModel.h"

#include "model/GatewayData.h"
#include "model/NumberText.h"

#include <optional>

namespace SimChartModel {

namespace {

const QString Midnight = QStringLiteral("00:00");

// A two-character part of a time as a whole number; nothing when it is not one.
std::optional<int> part(const QString &time, int from)
{
    bool ok = false;
    // Trimming accepts a one-digit part padded with a blank, such as " 7".
    const int value = time.mid(from, 2).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString dayName(int day)
{
    static const std::array<QString, Days> names{
        QStringLiteral("Saturday"),  QStringLiteral("Friday"),  QStringLiteral("Thursday"),
        QStringLiteral("Wednesday"), QStringLiteral("Tuesday"), QStringLiteral("Monday"),
        QStringLiteral("Sunday")};
    return names.at(day);
}

int timeX(const QString &time)
{
    const QString text = time.size() < 5 ? Midnight : time;
    const std::optional<int> hour = part(text, 0);
    const std::optional<int> minute = part(text, 3);
    // "24:00" fails here too and gives 0, left of the grid, which starts at 555.
    if (!hour || !minute || *hour < 0 || *hour >= Hours)
        return 0;
    // "06:30" gives 555 + 6 * 350 = 2655 for the hour plus half of 350, so 2830.
    return int(NumberText::roundHalfEven(hourX(*hour) + *minute / 60.0 * HourWidth));
}

Line interval(int port, int slot, const QString &from, const QString &to)
{
    // Slot 1 of port 1 lies at 555 + 50 = 605.
    return Line{timeX(from), timeX(to), portY(port - 1) + SlotStep * slot, slot};
}

QList<Line> dayLines(const GatewayData &gateway, int day)
{
    QList<Line> lines;
    lines.reserve(Ports * Slots * Intervals);
    for (int board = 1; board <= GatewayData::Boards; ++board) {
        for (int position = 1; position <= GatewayData::Positions; ++position) {
            // Ports are numbered through the positions of board 1 first, then those of board 2,
            // and so on.
            const int port = (board - 1) * GatewayData::Positions + position;
            for (int slot = 1; slot <= Slots; ++slot) {
                const SimRec &sim = gateway.sim(board, position, slot);
                for (int k = 0; k < Intervals; ++k) {
                    const bool on = sim.Days[k][day] != 0;
                    // With midnight at both ends an interval that is off keeps its place in the
                    // list, so the number of lines does not depend on the tables.
                    lines.append(interval(port, slot, on ? sim.TimeFrom[k] : Midnight,
                                          on ? sim.TimeTo[k] : Midnight));
                }
            }
        }
    }
    return lines;
}

} // namespace SimChartModel
