#pragma once

#include "model/CdrConfig.h"
#include "model/GatewayData.h"
#include "model/LinkFlags.h"

#include <QString>

class GatewayResetSink;

// The settings model's process-wide data: what the gateway reported, the flags
// of the exchanges in progress, the calls-page settings and the paths of the
// per-gateway files. Nothing of it is saved.
class MGroupData
{
public:
    MGroupData();

    GatewayData Gateway;
    LinkFlags Flags;
    CdrConfig Cdr;
    QString CDRDatabasePath; // full path of the gateway's call-record database
    QString GroupsFilePath;  // relative to the program folder

    // Empties Gateway when a link to a gateway is being set up, then lets the
    // windows forget what they showed of it (sink may be null: nothing to tell).
    // Flags, Cdr and the paths stay as they are.
    void ClearGatewayData(GatewayResetSink *sink);

    // Fills sText up to nLen characters by adding sPad behind it (fRight) or in
    // front of it; returns the result and leaves it in sText. A text already
    // nLen long or longer is never cut; a fill text of several characters may
    // overshoot nLen; an empty fill text leaves the text as it was.
    static QString PadString(QString &sText, int nLen, const QString &sPad, bool fRight);
};
