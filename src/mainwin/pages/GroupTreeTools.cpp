/*
 * Gives a group tree its expand and collapse buttons and a box that jumps to a port. A picked
 * entry becomes a board and position pair, the group table's module type turns that into a node
 * key, and the tree is opened and scrolled to the node with that key. The index goes into the
 * object names and decides whether a jump also counts as a click.
 */
#include "mainwin/pages/GroupTreeTools.h"

#include "controls/common/GroupTreeView.h"
#include "link/Console.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Entry k of the list is port k + 1: board k / 4 + 1, position k % 4 + 1.
QString portKey(int position)
{
    return QString::number(position / GatewayData::Positions + 1) +
           QString::number(position % GatewayData::Positions + 1);
}

} // namespace

GroupTreeTools::GroupTreeTools(Console &console, QTreeWidget *tree, int index, QWidget *parent)
    : QWidget(parent), console(console), m_tree(tree), m_index(index)
{
    setObjectName(QStringLiteral("treeTools%1").arg(index));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addWidget(addButton(QStringLiteral("cmdExpand"), QStringLiteral("Expand all")));
    row->addWidget(addButton(QStringLiteral("cmdCollapse"), QStringLiteral("Collapse all")));
    layout->addLayout(row);
    cmbGRPSelectPort = new QComboBox(this);
    cmbGRPSelectPort->setObjectName(QStringLiteral("cmbGRPSelectPort%1").arg(index));
    for (int port = 1; port <= GatewayData::Ports; ++port)
        cmbGRPSelectPort->addItem(QStringLiteral("Port ") + QString::number(port));
    // No port is chosen at first, so the box does not suggest a jump that has not happened.
    cmbGRPSelectPort->setCurrentIndex(-1);
    // activated comes only from the user's choice, and also when the same port is picked again, so
    // a jump can be repeated.
    connect(cmbGRPSelectPort, &QComboBox::activated, this, &GroupTreeTools::cmbGRPSelectPort_Click);
    layout->addWidget(cmbGRPSelectPort);
    connect(findChild<QPushButton *>(QStringLiteral("cmdExpand%1").arg(index)),
            &QPushButton::clicked, this, &GroupTreeTools::cmdExpand_Click);
    connect(findChild<QPushButton *>(QStringLiteral("cmdCollapse%1").arg(index)),
            &QPushButton::clicked, this, &GroupTreeTools::cmdCollapse_Click);
}

QPushButton *GroupTreeTools::addButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name + QString::number(m_index));
    return button;
}

void GroupTreeTools::cmdExpand_Click()
{
    m_tree->expandAll();
}

void GroupTreeTools::cmdCollapse_Click()
{
    m_tree->collapseAll();
}

QString GroupTreeTools::nodeKey(int position) const
{
    const QString key = portKey(position);
    // The type is looked up under "MOD" whatever it turns out to be; only the result picks the
    // prefix. Entry 5, "Port 6", has the pair "22": "MOD22" is looked up, and the node is "MOD22"
    // for GSM, "CDM22" for CDM and "ERR22" for anything else.
    const QString type = console.groups.GetModuleType(QStringLiteral("MOD") + key);
    if (type == QLatin1String("GSM"))
        return QStringLiteral("MOD") + key;
    if (type == QLatin1String("CDM"))
        return QStringLiteral("CDM") + key;
    return QStringLiteral("ERR") + key;
}

void GroupTreeTools::cmbGRPSelectPort_Click(int position)
{
    if (position < 0 || position >= GatewayData::Ports)
        return;
    QTreeWidgetItem *node = GroupTreeView(m_tree).item(nodeKey(position));
    // The tree may hold no node for this port; its selection then stays as it is.
    if (!node)
        return;
    for (QTreeWidgetItem *parent = node->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    m_tree->scrollToItem(node);
    m_tree->setCurrentItem(node);
    node->setSelected(true);
    m_tree->setFocus();
    // Selecting from code does not raise itemClicked, so for index 0 it is sent by hand and the
    // tree's listeners act as on a real click.
    if (m_index == 0)
        emit m_tree->itemClicked(node, 0);
}
