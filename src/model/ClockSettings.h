#pragma once

#include "model/ClockPageValues.h"
#include "model/ClockRec.h"

#include <QDate>
#include <QString>
#include <QTime>

// The gateway clock and the system page: the fill of the pickers from the record and the
// "C_CLK" line built from them.
class ClockSettings
{
public:
    // The weekday list's position for a date: Sunday 0 to Saturday 6.
    static int weekdayIndex(const QDate &date) { return date.dayOfWeek() % 7; }

    // Shows the clock record and the e-mail mask. A record with no day or month changes
    // nothing; a date or time the pickers cannot show ends the fill where it stands.
    static void InitTime(const ClockRec &clock, const QString &emailMask, ClockPageValues &page);

    // "C_CLK<dd>,<mm>,<yy>,<weekday, Sunday 1>,<HH>,<MM>". With no weekday chosen the date's
    // own weekday is sent.
    static QString BuildClockCommand(const QDate &date, int weekday, const QTime &time);
};
