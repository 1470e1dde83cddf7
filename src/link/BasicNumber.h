#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Reads the Start, Step and End values of a command pattern: the text's leading number, with
// blanks, tabs and line feeds anywhere ignored, "&H" and "&O" leading a hexadecimal or octal
// number, 0 when the text does not start with a number, rounded halves to even. Nothing when the
// value lies outside a 16-bit integer.
class BasicNumber
{
public:
    static std::optional<qint16> read(const QString &text);

private:
    static std::optional<qint16> inRange(double value);
    static double radixValue(const QString &digits, int radix);
};
