#pragma once

#include "model/IncludeState.h"

#include <QString>
#include <array>

// The SIM panel as the SIM command builders read it. The phone number, PIN, caller-ID position,
// call minutes and cell lock of a single SIM are passed to the builder beside these; the group
// builder reads the phone number and PIN from here.
struct SimPanelValues
{
    static constexpr int Intervals = 4;
    static constexpr int Weekdays = 7;
    static constexpr int IncludeBoxes = 5;

    // The inputs a notice can give the focus to.
    enum Field
    {
        PhoneNumber,
        Pin,
        CallMinutes,
        CellLock,
        BcchTimer,
        BcchNetId,
        TimeFrom,
        TimeTo
    };

    QString phoneNumber;
    QString pin;
    int bcchRssi = 0; // list position
    QString bcchTimer;
    QString bcchNetId;
    std::array<QString, Intervals> timeFrom;
    std::array<QString, Intervals> timeTo;
    // days[i][k] is box k of interval i, boxes 0 to 6 weighing 64 down to 1.
    std::array<std::array<bool, Weekdays>, Intervals> days{};
    std::array<int, IncludeBoxes> include{IncludeState::Set, IncludeState::Set, IncludeState::Set,
                                          IncludeState::Set, IncludeState::Set};
};
