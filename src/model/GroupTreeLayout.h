#pragma once

#include "model/GatewayData.h"
#include "model/ItemTable.h"

#include <QList>
#include <QString>

// What the port/SIM tree and the groups tree show for a group table: the nodes in the order
// they are added, parents before their children. Pure: the tree controls apply the list, and
// the table itself is left for the caller to change.
class GroupTreeLayout
{
public:
    struct Node
    {
        QString Key;
        QString Caption;
        QString Picture; // "MOD", "CDM", "ERR", "SIM", "GRP", "SMM", "MDD" or "PRT"
        QString Parent;  // empty for a top-level node

        bool operator==(const Node &) const = default;
    };

    struct Result
    {
        QList<Node> Nodes;
        // Rows of member ports whose module is no longer "GSM": they are shown at the top
        // level, and the caller empties their Parent in the working table.
        QList<int> LeftGroup;
    };

    // The module type recorded for the port whose board is character 4 of key and whose
    // position is its last character; empty when either is not a digit in range.
    static QString GetModuleType(const GatewayData &gateway, const QString &key);

    // The caption of a group's member-ports node holding count ports.
    static QString membersCaption(int count);

    // Groups first (each with its four SIM-slot nodes, its port-settings node and its
    // member-ports node "Ports(n)"), then the ports and SIMs in table order. A row that cannot
    // be placed (a key already shown, a parent not shown) gets no node; the rest go on.
    static Result FromTable(const ItemTable &table, const GatewayData &gateway);
};
