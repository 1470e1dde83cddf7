#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A SIM's usage statistics answer as the monitor's message: conversation time, dialled and
// successful calls, the answer-seizure ratio, the average call duration and the SIM's
// identity, six CRLF-ended lines. An answer that names its SIM also gives the panel caption.
class SimStatistics
{
public:
    struct Message
    {
        QString text;
        std::optional<QString> caption;
    };

    static Message message(const QStringList &fields);
    static QString asrLine(double dialled, double success);
    static QString acdLine(const QString &time, double success);
    // A ratio rounded to 4 decimals, its integer digits filled to 2, then sSep and the first
    // nDigits fraction digits.
    static QString FormatNumber(double sNum, const QString &sSep, int nDigits);
    static QString minutesForm(long long minutes, long long seconds);
};
