/*
 * Empties the gateway's reported data, with the windows told afterwards, and pads texts to a
 * wanted length.
 */
#include "model/MGroupData.h"

#include "model/GatewayResetSink.h"
#include "model/SerialFileName.h"

MGroupData::MGroupData() : GroupsFilePath(SerialFileName::GroupsFilePath(QString())) {}

void MGroupData::ClearGatewayData(GatewayResetSink *sink)
{
    Gateway = GatewayData{};
    if (sink) {
        sink->unloadMonitor();
        sink->clearTimeSlotTables();
    }
}

QString MGroupData::PadString(QString &sText, int nLen, const QString &sPad, bool fRight)
{
    // An empty fill text would never lengthen sText, and the loop below would not end.
    if (sPad.isEmpty()) {
        return sText;
    }
    while (sText.size() < nLen) {
        if (fRight) {
            sText.append(sPad);
        } else {
            sText.prepend(sPad);
        }
    }
    return sText;
}
