#include "link/BasicNumber.h"

#include "model/NumberText.h"

#include <limits>

namespace {

// The value of a hexadecimal digit, -1 for any other character.
int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    const char16_t lower = c.toLower().unicode();
    if (lower >= u'a' && lower <= u'f')
        return lower - u'a' + 10;
    return -1;
}

} // namespace

std::optional<qint16> BasicNumber::read(const QString &text)
{
    QString compact = text;
    compact.remove(u' ').remove(u'\t').remove(u'\n');
    if (compact.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return inRange(radixValue(compact.mid(2), 16));
    if (compact.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return inRange(radixValue(compact.mid(2), 8));
    return inRange(NumberText::value(compact));
}

std::optional<qint16> BasicNumber::inRange(double value)
{
    const long long whole = NumberText::roundHalfEven(value);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(whole);
}

// The leading digits of the radix; a value past 16 bits stops growing, as it is refused anyway.
double BasicNumber::radixValue(const QString &digits, int radix)
{
    double value = 0;
    for (const QChar c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= radix)
            break;
        if (value <= std::numeric_limits<qint16>::max())
            value = value * radix + digit;
    }
    return value;
}
