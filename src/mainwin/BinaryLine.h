#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The debug page's raw-byte line: comma-separated items up to the first empty one,
// each a number (decimal, with sign, point or exponent, rounded half to even) or
// else hexadecimal digits, and each 0 to 255.
namespace BinaryLine {

// The bytes of the line; nothing when an item is neither form or out of range, or
// when the line holds no item.
std::optional<QByteArray> bytes(const QString &line);

} // namespace BinaryLine
