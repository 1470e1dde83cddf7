#pragma once

#include <QString>

// The radio module of one port.
struct ModuleRec
{
    QString ModuleKind; // "1" or "0": which volume controls the settings panel shows
    QString ModuleType; // "GSM", "CDM" or "ERR" (no module)
    QString CdmaNumber;
    QString Param3; // kept as received
    QString DayRestore;
    QString TxVolume;
    QString RxVolume;
    QString MinDigits;
    QString MaxDigits;
    QString IntDigPause;
    QString SendComplete;
    QString RelaxTime; // seconds
    QString Options;   // bits 1, 2 and 4 are three option lists of the settings panel

    bool operator==(const ModuleRec &) const = default;
};
