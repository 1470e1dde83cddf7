#pragma once

#include <QDate>
#include <QTime>
#include <array>

// The clock and e-mail part of the system page: the date and time pickers, the weekday list
// (Sunday 0 to Saturday 6) and the five notification boxes.
struct ClockPageValues
{
    static constexpr int EmailBoxes = 5;

    QDate date;
    QTime time;
    int weekday = -1;
    std::array<bool, EmailBoxes> email{};

    bool operator==(const ClockPageValues &) const = default;
};
