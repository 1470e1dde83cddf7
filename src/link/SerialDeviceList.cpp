/*
 * Lists the machine's serial ports in natural order and turns a stored setting into a device name.
 * Both use the same order, because a stored number is a position in that list.
 */
#include "link/SerialDeviceList.h"

#include "model/NumberText.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <cmath>

namespace {

// The name without its trailing number first, then the number.
bool naturalLess(const QString &a, const QString &b)
{
    // Splits "ttyS10" into "ttyS" and "10"; a name without trailing digits gets an empty number.
    const auto split = [](const QString &name) {
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit())
            --digits;
        return std::pair(name.left(digits), name.mid(digits));
    };
    const auto [stemA, numberA] = split(a);
    const auto [stemB, numberB] = split(b);
    if (stemA != stemB)
        return stemA < stemB;
    // With fewer digits counting as smaller, "2" precedes "10" without any conversion that could
    // overflow; at equal length, text order is number order.
    if (numberA.size() != numberB.size())
        return numberA.size() < numberB.size();
    return numberA < numberB;
}

} // namespace

QStringList SerialDeviceList::available()
{
    QStringList names;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        names.append(port.portName());
    // Sorting comes before the cut, so the ports kept are the first in natural order.
    std::sort(names.begin(), names.end(), naturalLess);
    return names.mid(0, MaxDevices);
}

QString SerialDeviceList::resolve(const QString &stored, const QStringList &devices)
{
    const QString device = stored.trimmed();
    if (!NumberText::isNumeric(device))
        return device;
    const double number = NumberText::value(device);
    // Zero, fractions and numbers past the end name no device; "3" gives devices.at(2).
    if (number < 1 || number > devices.size() || number != std::floor(number))
        return {};
    return devices.at(static_cast<qsizetype>(number) - 1);
}
