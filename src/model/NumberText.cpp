#include "model/NumberText.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// The significant digits a double holds exactly and plain() keeps.
constexpr qsizetype ExactDigits = 15;
// The digits a long long always holds.
constexpr qsizetype WholeDigits = 18;

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isAsciiDigit(text[i])) {
        ++i;
    }
    return i;
}

// The digits of a text that is only digits behind an optional sign; empty for any other text.
QStringView signedDigits(QStringView text)
{
    const QStringView digits = !text.isEmpty() && isSign(text.front()) ? text.mid(1) : text;
    return skipDigits(digits, 0) == digits.size() ? digits : QStringView();
}

// The value of a number that is only digits (behind its sign), few enough to be counted exactly
// in a long long: its conversion to a double rounds as the reading of its text does.
std::optional<double> wholeValue(QStringView number)
{
    const QStringView digits = signedDigits(number);
    if (digits.isEmpty() || digits.size() > WholeDigits) {
        return std::nullopt;
    }
    long long n = 0;
    for (QChar c : digits) {
        n = n * 10 + (c.unicode() - u'0');
    }
    const double v = double(n);
    return number.front() == u'-' ? -v : v; // "-0" is the negative zero the reading gives
}

} // namespace

qsizetype NumberText::numberLength(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && isSign(text[i])) {
        ++i;
    }
    const qsizetype intStart = i;
    i = skipDigits(text, i);
    qsizetype mantissaDigits = i - intStart;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fracStart = i + 1;
        const qsizetype fracEnd = skipDigits(text, fracStart);
        mantissaDigits += fracEnd - fracStart;
        if (mantissaDigits > 0) {
            i = fracEnd;
        }
    }
    if (mantissaDigits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype expStart = i + 1;
        if (expStart < text.size() && isSign(text[expStart])) {
            ++expStart;
        }
        const qsizetype expEnd = skipDigits(text, expStart);
        if (expEnd > expStart) {
            i = expEnd;
        }
    }
    return i;
}

double NumberText::value(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t')) {
        ++start;
    }
    const QStringView rest = QStringView(text).mid(start);
    const qsizetype length = numberLength(rest);
    if (length == 0) {
        return 0.0;
    }
    const QStringView number = rest.left(length);
    if (const std::optional<double> whole = wholeValue(number)) {
        return *whole;
    }
    return QLocale::c().toDouble(number);
}

bool NumberText::isNumeric(const QString &text)
{
    const qsizetype length = numberLength(text);
    return length > 0 && length == text.size();
}

QString NumberText::plain(double v)
{
    if (v == 0.0) {
        return QStringLiteral("0"); // also for -0
    }
    // The 15 digits read back as the nearest double: from_chars rounds correctly, as every exact
    // reading does, and reads without a locale.
    const QByteArray digits = QByteArray::number(v, 'e', 14);
    double rounded = 0;
    std::from_chars(digits.constData(), digits.constData() + digits.size(), rounded);
    return QString::number(rounded, 'f', QLocale::FloatingPointShortest);
}

std::optional<QString> NumberText::plainDigits(const QString &text)
{
    QStringView digits = signedDigits(text);
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    while (digits.size() > 1 && digits.front() == u'0') {
        digits = digits.mid(1);
    }
    if (digits.size() > ExactDigits) {
        return std::nullopt;
    }
    const qsizetype first = text.size() - digits.size();
    if (text.front() != u'-' || digits == u"0") { // zero has no sign
        return first == 0 ? text : text.mid(first);
    }
    if (first == 1) {
        return text;
    }
    QString negative = text.mid(first - 1); // the sign goes over the zero before the digits
    negative[0] = u'-';
    return negative;
}

long long NumberText::roundHalfEven(double v)
{
    // 2^63, exactly representable; every double at or beyond it is out of range.
    constexpr double limit = 9223372036854775808.0;
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= limit) {
        return std::numeric_limits<long long>::max();
    }
    if (v < -limit) {
        return std::numeric_limits<long long>::min();
    }
    const double down = std::floor(v);
    const double fraction = v - down;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0);
    return static_cast<long long>(up ? down + 1.0 : down);
}

int NumberText::wholeNumber(const QString &text)
{
    constexpr long long lowest = std::numeric_limits<int>::min();
    constexpr long long highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(roundHalfEven(value(text)), lowest, highest));
}
