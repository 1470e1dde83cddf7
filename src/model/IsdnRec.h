#pragma once

#include <QString>

// The ISDN line settings, and the gateway's system version.
struct IsdnRec
{
    QString IsmVersion;
    QString NetworkAccess;   // "8" NT, "4" TE
    QString Synchronization; // "4" MASTER, "1" SLAVE
    QString IncomingCalls;   // "26" in block, "130" overlap
    QString CountryCode;
    QString IsdnVersion;
    QString LocalNumber;
    QString LocalSubAddress;
    QString MinCalls;
    QString MaxCalls;
    QString SystemVersion;
    QString TypeOfNumber;
    QString NumIdentif;

    bool operator==(const IsdnRec &) const = default;
};
