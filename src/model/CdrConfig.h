#pragma once

#include <QString>
#include <QtGlobal>

// The calls-page settings, kept in the settings section "CDRConfig" under the
// field names (except Minutes, which lives only in memory).
struct CdrConfig
{
    QString DateFormat; // date order of the clock display and of call-record dates
    QString DownLimit;  // minutes between automatic call-record downloads; "0" is off
    QString Mode;       // "0": export the calls list automatically by record count
    QString Max;        // record count at which the automatic export runs
    QString Format;     // export format choice
    QString Path;       // export folder
    int Header = 0;     // 1: the automatic CSV export begins with a row of column names
    qint32 Minutes = 0; // minutes counted towards the next automatic download

    bool operator==(const CdrConfig &) const = default;
};
