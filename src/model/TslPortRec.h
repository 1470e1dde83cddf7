#pragma once

#include <QString>

// One port's B-channel allocation as the gateway reported it.
struct TslPortRec
{
    QString Enabled;     // bit 0 of its number set: the port is enabled
    QString BChannel;    // two digits as received; 31 and 32 are the reserved values
    QString PrefixGroup; // the prefix group number

    bool operator==(const TslPortRec &) const = default;
};
