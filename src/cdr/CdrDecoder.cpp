/*
 * Decodes the fields of one record answer into a CdrRec. DecodeCDRLine evens out the field list,
 * stops at the flags that mean "no record", and otherwise fills the record from the flag bits, the
 * plain fields and three time stamps. Each stamp is read once into a display text and a time
 * value, and the duration is worked out from the time values. The only state is the date order
 * chosen at construction.
 */
#include "cdr/CdrDecoder.h"

#include "link/AnswerFields.h"
#include "model/NumberText.h"

#include <QDate>
#include <QTime>

namespace {

constexpr int DecodedFields = 15;
constexpr int NoRecordFlags = 255;
// The flags are one number made of bit groups: 201 is 128 + 64 + 8 + 1, an incoming voice call on
// the second port with SIM 1.
constexpr int IncomingBit = 128;
constexpr int SecondPortBit = 64;
constexpr int SimMask = 56;
constexpr int KindMask = 7;

// Two ASCII digits, or -1: stamps are read strictly, two-digit years in the 21st century.
int twoDigits(const QString &text)
{
    // Compares with the ASCII digits because QChar::isDigit also accepts the digits of other
    // scripts.
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (text.size() != 2 || !digit(text[0]) || !digit(text[1]))
        return -1;
    return (text[0].unicode() - u'0') * 10 + (text[1].unicode() - u'0');
}

QString kindName(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Voice");
    case 2:
        return QStringLiteral("Data");
    case 3:
        return QStringLiteral("Fax");
    case 4:
        return QStringLiteral("SMS");
    default:
        return QString();
    }
}

} // namespace

CdrDecoder::CdrDecoder(const QString &dateFormat) : yearFirst(NumberText::value(dateFormat) == 0) {}

bool CdrDecoder::DecodeCDRLine(QStringList &fields, CdrRec &record) const
{
    // A short answer is filled up with empty texts so that the fixed indexes below exist.
    while (fields.size() < DecodedFields)
        fields.append(QString());
    for (int i = 0; i < DecodedFields; ++i) {
        if (fields[i] == AnswerFields::EndMarker) {
            fields[i].clear();
            break;
        }
    }
    record.RecordId = fields[2];
    const int flags = NumberText::wholeNumber(fields[3]);
    if (flags == NoRecordFlags)
        return false;
    decodeFlags(fields[0], flags, record);
    record.SimID = fields[4];
    record.Dialed_CLI = fields[5];
    record.Calling_Redirect = fields[6];
    const Stamp answer = readStamp(fields[8]);
    const Stamp disconnect = readStamp(fields[9]);
    record.OriginateTime = readStamp(fields[7]).text;
    record.AnswerTime = answer.text;
    record.DisconnectTime = disconnect.text;
    record.Duration = totalTime(answer, disconnect);
    record.ClearCause = fields[10];
    record.ReleaseCause = fields[11];
    // A field of 15 gives 2 * 15 - 113, shown as "-83db".
    record.RSSI = NumberText::plain(2 * NumberText::value(fields[12]) - 113) + QStringLiteral("db");
    record.BCCH = fields[13];
    record.OperatorID = fields[14];
    return true;
}

// The key is a checked controller key: board 1 to 8, then 1 or 3.
void CdrDecoder::decodeFlags(const QString &key, int flags, CdrRec &record)
{
    const bool secondPort = flags & SecondPortBit;
    // Each board has four ports, two per controller: key "31" with the second-port bit is position
    // 2, so port (3 - 1) * 4 + 2 = 10; key "33" without it is port 11.
    const int position = key.endsWith(u'1') ? (secondPort ? 2 : 1) : (secondPort ? 4 : 3);
    const int board = key.isEmpty() ? 0 : key[0].digitValue();
    record.sim = QString::number((flags & SimMask) / 8);
    record.port = QString::number((board - 1) * 4 + position);
    record.Direction = (flags & IncomingBit) ? QStringLiteral("IN") : QStringLiteral("OUT");
    record.TypeOfCall = kindName(flags & KindMask);
}

QString CdrDecoder::getCDRTime(const QString &stamp) const
{
    return readStamp(stamp).text;
}

CdrDecoder::Stamp CdrDecoder::readStamp(const QString &stamp) const
{
    // mid() yields less text when the stamp is short, and twoDigits then rejects it. With the year
    // first, "05301407011225" reads as "25-12-07 14:30:05 Su".
    const QString ss = stamp.mid(0, 2), mi = stamp.mid(2, 2), hh = stamp.mid(4, 2);
    const QString dd = stamp.mid(6, 2), wd = stamp.mid(8, 2), mo = stamp.mid(10, 2);
    const QString yy = stamp.size() >= 13 ? stamp.right(2) : QString();
    const QDate date(2000 + twoDigits(yy), twoDigits(mo), twoDigits(dd));
    // The year is tested by itself because its -1 would make 1999, which can still form a valid
    // date.
    const bool dateOk = twoDigits(yy) >= 0 && date.isValid();
    const QTime time(twoDigits(hh), twoDigits(mi), twoDigits(ss));
    const bool timeOk =
        twoDigits(hh) >= 0 && twoDigits(mi) >= 0 && twoDigits(ss) >= 0 && time.isValid();
    QString datePart;
    if (dateOk)
        datePart = yearFirst ? yy + u'-' + mo + u'-' + dd : dd + u'-' + mo + u'-' + yy;
    // Date and time fail separately: a bad date leaves the text starting with a space, a bad time
    // shows zeros and no day name. The day comes from the stamp and is not worked out from the
    // date.
    const QString timePart =
        timeOk ? hh + u':' + mi + u':' + ss + u' ' + getDayName(wd) : QStringLiteral("00:00:00");
    Stamp result{QDateTime(), datePart + u' ' + timePart};
    // UTC has no daylight-saving jumps, so the difference of two stamps is exactly what their
    // digits say.
    if (dateOk && timeOk)
        result.at = QDateTime(date, time, Qt::UTC);
    return result;
}

QString CdrDecoder::getDayName(const QString &number)
{
    static const QStringList names{QStringLiteral("Su"), QStringLiteral("Mo"), QStringLiteral("Tu"),
                                   QStringLiteral("We"), QStringLiteral("Th"), QStringLiteral("Fr"),
                                   QStringLiteral("Sa")};
    // Compared as a number, so a leading zero does not matter. A text outside 1 to 7 comes back
    // unchanged.
    const double v = NumberText::value(number);
    for (int day = 1; day <= 7; ++day) {
        if (v == day)
            return names[day - 1];
    }
    return number;
}

// Minutes, a point and two-digit seconds; "0" when either time lacks its date or time of day,
// or the disconnect lies before the answer.
QString CdrDecoder::totalTime(const Stamp &answer, const Stamp &disconnect)
{
    if (!answer.at.isValid() || !disconnect.at.isValid())
        return QStringLiteral("0");
    const qint64 seconds = answer.at.secsTo(disconnect.at);
    if (seconds < 0)
        return QStringLiteral("0");
    // 125 seconds give "2.05" and 45 give "0.45": the part after the point is seconds, not a
    // fraction of a minute.
    return QString::number(seconds / 60) + u'.' +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
