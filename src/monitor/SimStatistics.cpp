/*
 * Turns the fields of a statistics answer into the text shown to the user. message() first decides
 * which of two field layouts it was given, then hands the raw time and call counts to asrLine()
 * and acdLine() for the two derived lines. Both of these test for a zero divisor before they
 * divide. No state is kept between calls.
 */
#include "monitor/SimStatistics.h"

#include "model/NumberText.h"

#include <cmath>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString EndMarker = QStringLiteral("<end>");
constexpr int SimCount = 4;

// A field past the end of the list and the end marker both read as empty, so short answers need no
// separate check.
QString field(const QStringList &fields, int index)
{
    const QString text = index < fields.size() ? fields[index] : QString();
    return text == EndMarker ? QString() : text;
}

QString padded(const QString &digits)
{
    return digits.rightJustified(2, u'0');
}

// The first digit is the board and the last the position on it: "23" is (2 - 1) * 4 + 3 = 7. A key
// without these digits gives 0.
int portOfKey(const QString &key)
{
    if (key.size() < 2 || key[0] < u'0' || key[0] > u'9' || key.back() < u'0' || key.back() > u'9')
        return 0;
    return (key[0].digitValue() - 1) * 4 + key.back().digitValue();
}

} // namespace

SimStatistics::Message SimStatistics::message(const QStringList &fields)
{
    const double sim = NumberText::value(field(fields, 1));
    // Without a SIM number of 1 to 4 in field 1, the time and the two counts sit one place
    // earlier, and no caption is made.
    const int o = sim >= 1 && sim <= SimCount ? 0 : 1;
    const QString time = field(fields, 2 - o);
    const double dialled = NumberText::value(field(fields, 3 - o));
    const double success = NumberText::value(field(fields, 4 - o));
    const QStringList lines{
        QStringLiteral("Minutes of the conversation : ") + time,
        QStringLiteral("Number dialed calls : ") + NumberText::plain(dialled),
        QStringLiteral("Number success calls : ") + NumberText::plain(success),
        asrLine(dialled, success),
        acdLine(time, success),
        QStringLiteral("SIM ID : ") + field(fields, 6),
    };
    Message shown{lines.join(CrLf) + CrLf, std::nullopt};
    if (o == 0)
        shown.caption = QStringLiteral("Statistics for sim : ") + field(fields, 1) +
                        QStringLiteral(" ,Port : ") + QString::number(portOfKey(field(fields, 0)));
    return shown;
}

QString SimStatistics::asrLine(double dialled, double success)
{
    if (dialled == 0)
        return QStringLiteral("ASR : 0 %");
    // The ratio is cut, not rounded, to two decimals: 2 of 3 calls is 0.6667, then "00.66", and
    // shows as 66 %.
    const double q = NumberText::value(FormatNumber(success / dialled, QStringLiteral("."), 2));
    return QStringLiteral("ASR : ") + QString::number(NumberText::roundHalfEven(q * 100)) +
           QStringLiteral(" %");
}

QString SimStatistics::acdLine(const QString &time, double success)
{
    if (success == 0)
        return QStringLiteral("ACD : 0 Minutes");
    if (time.size() < 3)
        return QStringLiteral("ACD : ") + minutesForm(0, 0);
    // The last two characters are seconds, the one before them is a separator, and the rest is
    // minutes. "00010:30" over 4 calls is 630 / 4 = 157.5, rounded to 158, shown as 02 Minutes 38
    // Seconds.
    const double total =
        NumberText::value(time.left(time.size() - 3)) * 60 + NumberText::value(time.right(2));
    const long long average = NumberText::roundHalfEven(total / success);
    return QStringLiteral("ACD : ") + minutesForm(average / 60, average % 60);
}

QString SimStatistics::FormatNumber(double sNum, const QString &sSep, int nDigits)
{
    const QString text = NumberText::plain(std::nearbyint(sNum * 10000) / 10000);
    const qsizetype point = text.indexOf(u'.');
    // Whole, zero and negative numbers leave here as plain text, without padding or sSep.
    if (NumberText::value(text) <= 0 || point < 0)
        return text;
    const QString integer = point == 0 ? QStringLiteral("0") : text.left(point);
    if (nDigits < 1)
        return padded(integer);
    return padded(integer) + sSep + text.mid(point + 1, nDigits);
}

QString SimStatistics::minutesForm(long long minutes, long long seconds)
{
    if (minutes == 0 && seconds == 0)
        return QStringLiteral("0 Minutes ");
    return padded(QString::number(minutes)) + QStringLiteral(" Minutes ") +
           padded(QString::number(seconds)) + QStringLiteral(" Seconds ");
}
