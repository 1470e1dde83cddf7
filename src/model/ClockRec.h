#pragma once

#include <QString>

// The gateway clock as last reported, advanced by the main window's second tick.
struct ClockRec
{
    QString Day;
    QString Month;
    QString Year;    // two digits
    QString WeekDay; // 1 to 7
    QString Hour;
    QString Minute;
    QString Second;

    bool operator==(const ClockRec &) const = default;
};
