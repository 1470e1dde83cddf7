#pragma once

#include <QString>

// The flags of the exchanges in progress; all clear at start.
struct LinkFlags
{
    bool readAnswered = false;
    bool refreshAnswered = false;
    bool clockReceived = false;
    bool pprReceived = false;
    bool identityReceived = false;
    bool writeOK = false;
    bool writeFailed = false;
    QString failedWrites; // the description of each command given up, each followed by CR LF
    bool dialSending = false;
    bool dialError = false;
    bool dialEnd = false;

    bool operator==(const LinkFlags &) const = default;
};
