#include "model/NumberText.h"

#include <QLocale>
#include <algorithm>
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

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isAsciiDigit(text[i])) {
        ++i;
    }
    return i;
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
    return QLocale::c().toDouble(rest.left(length));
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
    const double rounded = QLocale::c().toDouble(QString::number(v, 'e', 14));
    return QString::number(rounded, 'f', QLocale::FloatingPointShortest);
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
