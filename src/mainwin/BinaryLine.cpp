/*
 * Reads a typed line item by item into raw bytes, trying each item as a decimal number first and
 * as hexadecimal digits only after that. One bad item rejects the whole line, so no partly
 * converted bytes reach the caller.
 */
#include "mainwin/BinaryLine.h"

#include "link/AnswerFields.h"
#include "model/NumberText.h"

#include <algorithm>

namespace {

const QString EndMarker = QStringLiteral("<end>");

bool isHexDigits(const QString &item)
{
    return !item.isEmpty() && std::all_of(item.cbegin(), item.cend(), [](QChar ch) {
        return ch.isDigit() || (ch.toUpper() >= u'A' && ch.toUpper() <= u'F');
    });
}

std::optional<int> byteOf(const QString &item)
{
    // Decimal wins when both readings fit: "10" gives 10, not 16, while "FF" falls through and
    // gives 255.
    if (NumberText::isNumeric(item)) {
        const double value = item.toDouble();
        // Checked before rounding, so an exponent too large for a whole number is refused too.
        if (!(value >= -0.5 && value <= 255.5)) {
            return std::nullopt;
        }
        // The bounds above let both edges through to the rounding: -0.5 becomes 0 and is accepted,
        // 255.5 becomes 256 and is refused.
        const long long rounded = NumberText::roundHalfEven(value);
        return rounded >= 0 && rounded <= 255 ? std::optional(static_cast<int>(rounded))
                                              : std::nullopt;
    }
    if (!isHexDigits(item)) {
        return std::nullopt;
    }
    bool ok = false;
    const uint value = item.toUInt(&ok, 16);
    return ok && value <= 255 ? std::optional(static_cast<int>(value)) : std::nullopt;
}

} // namespace

std::optional<QByteArray> BinaryLine::bytes(const QString &line)
{
    const QStringList items = AnswerFields::splitString(line, QStringLiteral(","));
    QByteArray out;
    for (const QString &item : items) {
        // "1,2,<end>,300" gives two bytes; the 300 is not looked at.
        if (item.isEmpty() || item == EndMarker) {
            break;
        }
        const std::optional<int> byte = byteOf(item);
        if (!byte) {
            return std::nullopt;
        }
        out.append(static_cast<char>(*byte));
    }
    if (out.isEmpty()) {
        return std::nullopt;
    }
    return out;
}
