#pragma once

#include "model/GatewayData.h"
#include "model/ItemTable.h"
#include "model/PortCommandBuilder.h"
#include "model/SimPanelValues.h"

#include <QString>
#include <QStringList>

class MGroupTable;

// Writes the port page or the SIM page to every member of a group: one write-queue entry per
// member of the saved group table, so edits not saved yet do not change whom a write reaches.
// The page was checked once before (with the group node's key); the members' commands are
// built without checks. A member whose result is no command for it (a damaged saved row) is
// left out, with a note in notes for the debug view. Nothing here runs the event loop, so the
// page the caller read is the page every member gets.
class GroupSelectionWriter
{
public:
    // What the port and SIM writes tell (title "info") when a group's write queued nothing.
    inline static const QString NoMembers = QStringLiteral("There is no ports in this group!!");

    // The keys of the saved table's rows whose parent is parentKey, in table order.
    static QStringList GetGroupMembers(const MGroupTable &groups, const QString &parentKey);

    // key "GRP", "MDD" or "PRT" and a group number: replaces the queue's entries by one
    // "C_MOD" per member port, described "Port n", and turns key into "PRT" and the group number.
    // Any other key leaves both alone.
    static void WritePortSelection(QString &key, ItemTable &queue, const MGroupTable &groups,
                                   const PortCommandBuilder::Inputs &page,
                                   const PortPanelValues &panel, const GatewayData &data,
                                   QStringList *notes = nullptr);

    // key "SMM", a group number and a slot: replaces the queue's entries by one "C_SIM" per
    // member port's SIM in that slot, described by its port, and turns key into "PRT" and the group
    // number. Any other key leaves both alone.
    static void WriteSimSelection(QString &key, ItemTable &queue, const MGroupTable &groups,
                                  const QString &callerId, const QString &callMinutes,
                                  const QString &cellLock, SimPanelValues &panel,
                                  QStringList *notes = nullptr);
};
