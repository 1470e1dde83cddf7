#pragma once

#include "link/LinkMode.h"

#include <QString>

// What the operator chose in the connection dialog, as the connect procedure stores and opens it.
struct ConnectionChoice
{
    // "COM" (serial), "NET" (TCP) or "ERR" (cancelled or closed: nothing else is set).
    QString mode = LinkMode::Cancelled;
    // "COM": the device to open and to store in "CComNum" (the dialog's g_comDevice); empty when
    // none was chosen.
    QString device;
    // "NET": host and TCP port, trimmed.
    QString host;
    QString port;
    // "Run at startup" as "0" or "1".
    QString startup = QStringLiteral("0");
    // "Work only with monitor": 0 or 1.
    int receiveMode = 0;
    // "Save Auto connection" as "0" or "1".
    QString autoConnect = QStringLiteral("0");
};
