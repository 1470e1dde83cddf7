#pragma once

#include "cdr/CdrRec.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Turns the fields of a record answer into a controller's call-record buffer. Nothing of the
// previous record carries over: every field is decoded anew, or the record is "no record".
class CdrDecoder
{
public:
    // dateFormat is the setting's text: number value 0 for year-month-day, else day-month-year.
    explicit CdrDecoder(const QString &dateFormat);

    // fields as split from the text after "A_CDR" (the key in field 0). False for "no record"
    // (flags 255), where only RecordId changes.
    bool DecodeCDRLine(QStringList &fields, CdrRec &record) const;

    // A 14-character stamp (ss mm hh DD ww MM YY) as its display text.
    QString getCDRTime(const QString &stamp) const;
    static QString getDayName(const QString &number);

private:
    struct Stamp
    {
        QDateTime at; // invalid unless both the date and the time are
        QString text;
    };

    Stamp readStamp(const QString &stamp) const;
    static QString totalTime(const Stamp &answer, const Stamp &disconnect);
    static void decodeFlags(const QString &key, int flags, CdrRec &record);

    bool yearFirst;
};
