#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How the console reads numbers out of gateway fields and operator boxes, and
// writes them back. A number is written the way a number reader takes it: an
// optional sign, decimal digits with an optional decimal point (at least one
// digit on either side of it), and an optional exponent ("e" or "E", an optional
// sign and at least one digit). Only the ASCII digits count; there are no hex,
// octal, thousands separators or locale-dependent decimal points.
class NumberText
{
public:
    // The number the text begins with, after leading blanks (spaces and tabs);
    // reading stops at the first character that cannot continue the number, and
    // a text that begins with none is 0 ("07" is 7, "12abc" is 12, "<end>" is 0).
    // An exponent too large for a double gives plus or minus infinity, which
    // every range check rejects.
    static double value(const QString &text);

    // True when the whole text, and nothing else, is one number. Blanks around it
    // make it not numeric: the texts checked this way (hour and minute parts,
    // port numbers, byte values) go into commands as typed, so " 7" must not pass.
    static bool isNumeric(const QString &text);

    // The value as plain decimal text: no exponent, no leading zeros, no trailing
    // zeros after the point and no point when whole ("07" read back is "7", 1.5
    // is "1.5"). Rounded to 15 significant digits first, so that the binary noise
    // of a computed value (0.1 + 0.2) does not show.
    static QString plain(double v);

    // plain(value(text)) for a text that is only decimal digits with an optional sign, found
    // without going through a double; nothing for any other text, and for one with more
    // significant digits than plain() keeps, which takes the general way. A text already plain
    // is handed back as it is.
    static std::optional<QString> plainDigits(const QString &text);

    // The nearest whole number, halves to the even neighbour (2.5 is 2, 3.5 is 4,
    // -2.5 is -2). Values beyond the range of the result are clamped to it; NaN
    // gives 0.
    static long long roundHalfEven(double v);

    // The number the text begins with (as value()), rounded halves to even and clamped to the
    // range of an int: the whole number a field or box stands for.
    static int wholeNumber(const QString &text);

private:
    // The number of characters of the number at the start of text, 0 when none.
    static qsizetype numberLength(QStringView text);
};
