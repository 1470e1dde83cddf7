#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// The settings and registration of one SIM. The comments name the field of the
// SIM answer each one comes from.
struct SimRec
{
    static constexpr int Intervals = 5;  // intervals 0 to 3 are used
    static constexpr int DayColumns = 8; // days 0 to 6 are used

    QString PhoneNumber; // f1
    QString PIN;         // f2
    QString Param3;      // f3, kept as received
    QString CallerID;    // f4; not empty means the SIM's settings are in the record
    QString CallMinutes; // f5
    QString Param6;      // f6, kept as received
    QString Param19;     // f19, kept as received
    QString RegStatus;   // network name or registration state, from alarms 21 to 24
    QString CellLock;    // f7
    QString BcchTimer;   // f9
    QString BcchRssi;    // f8, 0 to 31
    QString BcchNetID;   // f10
    std::array<QString, Intervals> TimeFrom; // "HH:MM"
    std::array<QString, Intervals> TimeTo;   // "HH:MM"
    // Days[i][d] is 1 when interval i is active on weekday d (day 0 is the
    // weekday of mask bit 64), else 0.
    std::array<std::array<quint8, DayColumns>, Intervals> Days{};

    bool operator==(const SimRec &) const = default;
};
