#pragma once

#include <QString>

// The captions of a window's clock labels lblHoure, lblMinute, lblSecond and lblDate.
struct ClockCaptions
{
    QString hour;
    QString minute;
    QString second;
    QString date;

    bool operator==(const ClockCaptions &) const = default;
};
