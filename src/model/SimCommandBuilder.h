#pragma once

#include "model/BuildOutcome.h"
#include "model/SimPanelValues.h"

#include <QString>

// Turns the SIM panel into the "C_SIM" line that sets one SIM. The checks run in a fixed order
// and the first violation is the outcome's notice. Empty time boxes of a table that is written
// are filled in on the panel ("00:00" and "23:59"), also when a later check fails. The record is
// left to the gateway's echo of the command.
class SimCommandBuilder
{
public:
    // One SIM: the key is "SIM" with its board, position and slot digits; the caller-ID mode is
    // the list position in decimal.
    static BuildOutcome BuildSimCommand(const QString &key, const QString &phoneNumber,
                                        const QString &pin, const QString &callerId,
                                        const QString &callMinutes, const QString &cellLock,
                                        SimPanelValues &panel);

    // A group slot: called with the group node's key to check the panel ("OK" once it passes),
    // then with each member SIM's key. Its ranges differ from the single SIM's and the cell lock
    // is always sent.
    static BuildOutcome BuildGroupSimCommand(const QString &key, const QString &callerId,
                                             const QString &callMinutes, const QString &cellLock,
                                             SimPanelValues &panel);

    // True for "SIM" followed by a board 1-8, a position 1-4 and a slot 1-4.
    static bool isSimKey(const QString &key);

private:
    struct Fields;
    static BuildOutcome build(const QString &key, Fields &fields, SimPanelValues &panel,
                              bool group);
    static BuildOutcome unsafeField(const Fields &fields, const SimPanelValues &panel, bool group);
    static BuildOutcome checkTimeTable(SimPanelValues &panel, bool group, QString &table);
    static BuildOutcome checkInterval(const QString &from, const QString &to, int row, bool group);
    static BuildOutcome checkBcch(const Fields &fields, const SimPanelValues &panel, bool group);
    static void clearExcluded(Fields &fields, const SimPanelValues &panel, bool group);
    static int weekdayMask(const std::array<bool, SimPanelValues::Weekdays> &days);
};
