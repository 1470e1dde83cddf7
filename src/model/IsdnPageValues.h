#pragma once

#include <QString>

// The ISDN page as its fill and its write see it: list positions (-1 when nothing is chosen)
// and the texts of its boxes.
struct IsdnPageValues
{
    // The inputs a notice can give the focus to.
    enum Field
    {
        NetworkAccess,
        Synchronization,
        IncomingCalls,
        CountryCode,
        IsdnVersion,
        MinCalls,
        MaxCalls,
        LocalNumber,
        LocalSubAddress
    };

    QString ismVersion;
    QString systemVersion;
    int networkAccess = -1;
    int synchronization = -1;
    int incomingCalls = -1;
    int countryCode = -1;
    int isdnVersion = -1;
    QString minCalls;
    QString maxCalls;
    QString localNumber;
    QString localSubAddress;
    int typeOfNumber = -1;
    int numIdentif = -1;

    bool operator==(const IsdnPageValues &) const = default;
};
