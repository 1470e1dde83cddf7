#pragma once

#include <QString>

// One B-channel's settings as the gateway reported them.
struct TslBchRec
{
    QString Enabled; // bit 0 of its number set: the B-channel is enabled
    QString Number;  // the B-channel's outgoing number, up to 14 digits

    bool operator==(const TslBchRec &) const = default;
};
