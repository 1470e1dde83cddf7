/*
 * Turns the rows of a group table into an ordered node list in two passes: group rows with their
 * fixed child nodes first, then ports and SIMs, which may hang under them. The module type in the
 * gateway data decides where a port goes: a GSM port stays under its parent, another type moves to
 * the top level and its row is noted for the caller. NodeList admits a node only when its key is
 * new and its parent present, so the order of adding decides what is shown.
 */
#include "model/GroupTreeLayout.h"

#include <QHash>

namespace {

const QString gsm = QStringLiteral("GSM");
const QString cdm = QStringLiteral("CDM");
const QString err = QStringLiteral("ERR");
const QString grp = QStringLiteral("GRP");

// A character that is no digit gives 0, which validKey refuses for a board and a position.
int digitValue(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// Collects the nodes and refuses one whose key is taken or whose parent is not there yet.
class NodeList
{
public:
    bool add(const QString &key, const QString &caption, const QString &picture,
             const QString &parent = QString())
    {
        if (key.isEmpty() || m_index.contains(key))
            return false;
        if (!parent.isEmpty() && !m_index.contains(parent))
            return false;
        m_index.insert(key, int(m_result.Nodes.size()));
        m_result.Nodes.append({key, caption, picture, parent});
        return true;
    }

    // membersKey must already be a node: a missing key would look up index 0 and rename the first
    // node.
    void countMember(const QString &membersKey)
    {
        const int count = ++m_members[membersKey];
        m_result.Nodes[m_index.value(membersKey)].Caption = GroupTreeLayout::membersCaption(count);
    }

    void leftGroup(int row) { m_result.LeftGroup.append(row); }
    GroupTreeLayout::Result take() { return std::move(m_result); }

private:
    GroupTreeLayout::Result m_result;
    QHash<QString, int> m_index;
    QHash<QString, int> m_members;
};

void addGroup(NodeList &nodes, const ItemRec &row)
{
    if (!nodes.add(row.Key, row.Text, grp))
        return;
    for (int slot = 1; slot <= GatewayData::Slots; ++slot)
        nodes.add(QStringLiteral("SMM") + row.GroupNo + QString::number(slot),
                  QStringLiteral("Group Sim ") + QString::number(slot), QStringLiteral("SMM"),
                  row.Key);
    nodes.add(QStringLiteral("MDD") + row.GroupNo, QStringLiteral("Group Port "),
              QStringLiteral("MDD"), row.Key);
    nodes.add(QStringLiteral("PRT") + row.GroupNo, GroupTreeLayout::membersCaption(0),
              QStringLiteral("PRT"), row.Key);
}

// A port shown at the top level carries the prefix of its module type; the row keeps "MOD".
bool addTopLevelPort(NodeList &nodes, const ItemRec &row, const QString &type)
{
    if (type == gsm)
        return nodes.add(row.Key, row.Text, QStringLiteral("MOD"));
    const QString &prefix = type == cdm ? cdm : err;
    // A CDM port with row key MOD23 gets the node key CDM23; any type but GSM and CDM, an empty
    // one included, gives ERR23.
    return nodes.add(prefix + row.Key.right(2), row.Text, prefix);
}

void addPortOrSim(NodeList &nodes, const ItemTable &table, int row, const GatewayData &gateway)
{
    const ItemRec &rec = table.Items[row];
    if (rec.Parent.isEmpty()) {
        addTopLevelPort(nodes, rec, GroupTreeLayout::GetModuleType(gateway, rec.Key));
    } else if (rec.Key.contains(QStringLiteral("SIM"))) {
        // The type is asked for the parent, because a SIM key ends in its slot: SIM234 would be
        // read as board 2, position 4. SIMs of a port that is not GSM get no node.
        if (GroupTreeLayout::GetModuleType(gateway, rec.Parent) == gsm)
            nodes.add(rec.Key, rec.Text, rec.Key.left(3), rec.Parent);
    } else if (rec.Key.contains(QStringLiteral("MOD"))) {
        const QString type = GroupTreeLayout::GetModuleType(gateway, rec.Key);
        if (type != gsm) {
            // A row is listed only when its port got a node, so a duplicate is not reported.
            if (addTopLevelPort(nodes, rec, type))
                nodes.leftGroup(row);
        } else if (nodes.add(rec.Key, rec.Text, rec.Key.left(3), rec.Parent) &&
                   rec.Parent.contains(QStringLiteral("PRT"))) {
            nodes.countMember(rec.Parent);
        }
    }
}

} // namespace

QString GroupTreeLayout::membersCaption(int count)
{
    return QStringLiteral("Ports(") + QString::number(count) + QStringLiteral(")");
}

QString GroupTreeLayout::GetModuleType(const GatewayData &gateway, const QString &key)
{
    if (key.size() < 4)
        return QString();
    const int board = digitValue(key.at(3));
    const int position = digitValue(key.back());
    if (!GatewayData::validKey(board, position))
        return QString();
    return gateway.module(board, position).ModuleType;
}

GroupTreeLayout::Result GroupTreeLayout::FromTable(const ItemTable &table,
                                                   const GatewayData &gateway)
{
    NodeList nodes;
    const int rows = int(qMin(qsizetype(table.Count), table.Items.size()));
    for (int row = 0; row < rows; ++row) {
        if (table.Items[row].Kind == grp)
            addGroup(nodes, table.Items[row]);
    }
    // Table order counts in this pass: a SIM row standing before its port's row finds no parent
    // and gets no node.
    for (int row = 0; row < rows; ++row) {
        if (table.Items[row].Kind != grp)
            addPortOrSim(nodes, table, row, gateway);
    }
    return nodes.take();
}
