#pragma once

#include "model/BuildOutcome.h"
#include "model/GatewayData.h"
#include "model/PortPanelValues.h"

#include <QString>

// Turns the port panel into the "C_MOD" line that sets the radio module of one port. The
// record is only read, for the module kind of the port addressed.
class PortCommandBuilder
{
public:
    // The texts of the panel as the port write passes them: the key of a port node ("MOD",
    // "CDM" or "ERR" and two digits) or of the group being checked.
    struct Inputs
    {
        QString key;
        QString dayRestore;
        QString txPosition;
        QString rxPosition;
        QString minDigits;
        QString maxDigits;
        QString pause;
        QString sendComplete; // list position in decimal
        QString relaxTime;    // seconds
    };

    // The checks run only with `check` on (never for the members of a group write). An empty
    // command with no notice is a key that names no port.
    static BuildOutcome WriteMod(const Inputs &inputs, bool check, bool cdma,
                                 const PortPanelValues &panel, const GatewayData &data);

private:
    struct Fields;
    static BuildOutcome unsafeField(const Inputs &inputs, const PortPanelValues &panel);
    static bool moduleFields(const Inputs &inputs, const PortPanelValues &panel,
                             const GatewayData &data, Fields &fields);
    static BuildOutcome checkDigits(const Inputs &inputs, const PortPanelValues &panel);
    static void fillFields(const Inputs &inputs, const PortPanelValues &panel, Fields &fields);
    static QString relaxUnits(const QString &seconds);
};
