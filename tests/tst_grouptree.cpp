/*
 * Checks the path from the gateway's module types through the rows and nodes of MGroupTable to the
 * items of a QTreeWidget. The model tests set module types, then compare what BuildTreeNodes
 * returns; the last two tests hand nodes to a GroupTreeView and check its items, marks and
 * selection. BuildTreeNodes(false) starts from freshly made default rows, while
 * BuildTreeNodes(true) works on whatever GroupTable already holds, so the table has to be filled
 * first, by BuildDefaultTable or by hand.
 */
#include "GroupRows.h"
#include "controls/common/GroupTreeView.h"
#include "model/GroupTreeLayout.h"
#include "model/MGroupData.h"
#include "model/MGroupTable.h"

#include <QTreeWidget>
#include <QtTest>

using Node = GroupTreeLayout::Node;

namespace {

// The number is padded to two digits, so 7 gives "07" and the key "GRP07". The nodes that hang
// under a group carry the same two digits, as in "PRT07".
ItemRec groupRow(int number, const QString &name)
{
    const QString nn = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    return row(QStringLiteral("GRP"), nn, QStringLiteral("GRP") + nn, name);
}

// The ports 1..count of the given type.
void setTypes(GatewayData &gateway, int from, int to, const QString &type)
{
    // Ports count from 1 and Module from 0, so port 25 is Module[24]. Both ends of the range are
    // included.
    for (int port = from; port <= to; ++port)
        gateway.Module[port - 1].ModuleType = type;
}

QStringList keysOf(const QList<Node> &nodes)
{
    QStringList keys;
    for (const Node &node : nodes)
        keys << node.Key;
    return keys;
}

// The result points into the caller's list, so that list must outlive it. An absent key gives
// nullptr, which means a test that dereferences the result needs the key to be there.
const Node *find(const QList<Node> &nodes, const QString &key)
{
    for (const Node &node : nodes) {
        if (node.Key == key)
            return &node;
    }
    return nullptr;
}

// The first digit is the board and the second the position, four ports to a board, both from 1.
// Port 7 gives 6 / 4 + 1 = 2 and 6 % 4 + 1 = 3, so "23"; port 32 gives "84".
QString portDigits(int port)
{
    return QString::number((port - 1) / 4 + 1) + QString::number((port - 1) % 4 + 1);
}

} // namespace

class TstGroupTree : public QObject
{
    Q_OBJECT

private:
    // MGroupTable reads this at build time, not just when it is constructed:
    // memberNoLongerGsmLeavesItsGroup changes a type afterwards and expects the next build to see
    // it.
    MGroupData m_data;

private slots:
    // QtTest runs all tests on one object and calls this before each test function and each data
    // row, so module types set by one do not reach the next.
    void init() { m_data = MGroupData(); }

    // Without module types a port gets an "ERR" node, yet its table row keeps a "MOD" key and an
    // empty kind. Node and row of one port then share only the two digits, not the whole key.
    void defaultBuildBeforeAnyGateway()
    {
        MGroupTable groups(m_data);
        const QList<Node> nodes = groups.BuildTreeNodes(false);
        QCOMPARE(nodes.size(), 32);
        for (int port = 1; port <= 32; ++port) {
            const Node &node = nodes[port - 1];
            QCOMPARE(node.Key, QStringLiteral("ERR") + portDigits(port));
            QCOMPARE(node.Caption, QStringLiteral("Port %1").arg(port));
            QCOMPARE(node.Picture, QStringLiteral("ERR"));
            QCOMPARE(node.Parent, QString());
            const ItemRec &rec = groups.GroupTable.Items[port - 1];
            QCOMPARE(rec.Key, QStringLiteral("MOD") + portDigits(port));
            QCOMPARE(rec.Kind, QString());
            QCOMPARE(rec.Text, QStringLiteral("Port %1").arg(port));
        }
        QCOMPARE(nodes.last().Key, QStringLiteral("ERR84"));
        // The default build fills the saved table as well as the working one.
        QCOMPARE(groups.GroupTable.Count, 32);
        QCOMPARE(groups.SavedGroupTable.Count, 32);
    }

    // A GSM port gives five rows and five nodes, itself and four SIMs; an "ERR" port gives one of
    // each. That makes 24 * 5 + 8 = 128 of both, so rows and nodes share their indexes here.
    void defaultBuildWithGsmPorts()
    {
        setTypes(m_data.Gateway, 1, 24, QStringLiteral("GSM"));
        setTypes(m_data.Gateway, 25, 32, QStringLiteral("ERR"));
        MGroupTable groups(m_data);
        const QList<Node> nodes = groups.BuildTreeNodes(false);
        QCOMPARE(nodes.size(), 24 * 5 + 8);
        QCOMPARE(groups.GroupTable.Count, 32 + 96);
        QCOMPARE(groups.SavedGroupTable.Count, 32 + 96);

        // Port 2 (MOD12): its row and node, then its four SIMs.
        QCOMPARE(nodes[5], (Node{QStringLiteral("MOD12"), QStringLiteral("Port 2"),
                                 QStringLiteral("MOD"), QString()}));
        // Port 1 takes indexes 0 to 4 and port 2 takes 5 to 9, so SIM 3 of port 2 is at 8. After
        // 24 GSM ports, index 120 is port 25, the first one on board 7.
        QCOMPARE(nodes[8], (Node{QStringLiteral("SIM123"), QStringLiteral("SIM 3"),
                                 QStringLiteral("SIM"), QStringLiteral("MOD12")}));
        const ItemRec &sim = groups.GroupTable.Items[8];
        QCOMPARE(sim.Kind, QStringLiteral("SIM"));
        QCOMPARE(sim.Key, QStringLiteral("SIM123"));
        QCOMPARE(sim.Parent, QStringLiteral("MOD12"));
        QCOMPARE(groups.GroupTable.Items[5].Kind, QStringLiteral("GSM"));
        QCOMPARE(nodes[120].Key, QStringLiteral("ERR71"));
        QCOMPARE(groups.GroupTable.Items[120].Key, QStringLiteral("MOD71"));
    }

    // The group row is appended behind the 160 port rows, yet its nodes must lead the list: a port
    // can only hang under a group node that is already there.
    void groupNodesComeFirst()
    {
        setTypes(m_data.Gateway, 1, 32, QStringLiteral("GSM"));
        MGroupTable groups(m_data);
        groups.BuildDefaultTable();
        groups.GroupTable.Items.append(groupRow(7, QStringLiteral("North")));
        // Count is stored apart from the list, so appending to Items directly means setting it by
        // hand, here to 161.
        groups.GroupTable.Count = int(groups.GroupTable.Items.size());
        groups.GroupTable.Items[5].Parent = QStringLiteral("PRT07"); // port 2
        const QList<Node> nodes = groups.BuildTreeNodes(true);
        // One group row makes seven nodes: the group, four SIM slots with the slot digit after the
        // group digits, the port settings and the ports node. The port nodes follow from index 7.
        QCOMPARE(keysOf(nodes.mid(0, 8)), (QStringList{"GRP07", "SMM071", "SMM072", "SMM073",
                                                       "SMM074", "MDD07", "PRT07", "MOD11"}));
        QCOMPARE(nodes[0].Caption, QStringLiteral("North"));
        QCOMPARE(nodes[1].Caption, QStringLiteral("Group Sim 1"));
        QCOMPARE(nodes[1].Picture, QStringLiteral("SMM"));
        // The blank at the end is part of the caption.
        QCOMPARE(nodes[5].Caption, QStringLiteral("Group Port "));
        QCOMPARE(nodes[5].Parent, QStringLiteral("GRP07"));
        QCOMPARE(*find(nodes, QStringLiteral("MOD12")),
                 (Node{QStringLiteral("MOD12"), QStringLiteral("Port 2"), QStringLiteral("MOD"),
                       QStringLiteral("PRT07")}));
        // Joining a group changes the Parent of the port's own row only; its SIMs stay under the
        // port and move along with it.
        QCOMPARE(find(nodes, QStringLiteral("SIM121"))->Parent, QStringLiteral("MOD12"));
        QCOMPARE(nodes.size(), 7 + 32 * 5);
    }

    void membersCaptionCountsGsmPorts_data()
    {
        QTest::addColumn<int>("members");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
        QTest::newRow("ten") << 10;
        QTest::newRow("every port") << 32;
    }

    void membersCaptionCountsGsmPorts()
    {
        QFETCH(int, members);
        setTypes(m_data.Gateway, 1, 32, QStringLiteral("GSM"));
        MGroupTable groups(m_data);
        groups.BuildDefaultTable();
        ItemTable &table = groups.GroupTable;
        table.Items.append(groupRow(2, QStringLiteral("Group 2")));
        table.Count = int(table.Items.size());
        // Every port is GSM and takes five rows, so the row of port n is at (n - 1) * 5: port 10
        // is at 45.
        for (int port = 1; port <= members; ++port)
            table.Items[(port - 1) * 5].Parent = QStringLiteral("PRT02");
        const QList<Node> nodes = groups.BuildTreeNodes(true);
        QCOMPARE(find(nodes, QStringLiteral("PRT02"))->Caption,
                 QStringLiteral("Ports(%1)").arg(members));
        // Membership moves nodes but adds and drops none, so the total is 7 + 160 = 167 for each
        // data row.
        QCOMPARE(nodes.size(), 7 + 32 * 5);
    }

    void memberNoLongerGsmLeavesItsGroup()
    {
        setTypes(m_data.Gateway, 1, 32, QStringLiteral("GSM"));
        MGroupTable groups(m_data);
        groups.BuildDefaultTable();
        // A reference, so the checks after the build read the rows as the build left them.
        ItemTable &table = groups.GroupTable;
        table.Items.append(groupRow(1, QStringLiteral("Group 1")));
        table.Count = int(table.Items.size());
        for (int port : {1, 2, 5})
            table.Items[(port - 1) * 5].Parent = QStringLiteral("PRT01");
        // The copy is taken while port 5 is still a member. It shows later that the build clears
        // Parent in the working table and leaves the saved one as it was.
        groups.SavedGroupTable = table;
        // Board 2, position 1 is port 5, whose row is at (5 - 1) * 5 = 20.
        m_data.Gateway.module(2, 1).ModuleType = QStringLiteral("CDM"); // port 5

        const QList<Node> nodes = groups.BuildTreeNodes(true);
        // The new type replaces the "MOD" prefix in the node key, and the port stands at the top
        // level. The row itself keeps the key "MOD21".
        QCOMPARE(*find(nodes, QStringLiteral("CDM21")),
                 (Node{QStringLiteral("CDM21"), QStringLiteral("Port 5"), QStringLiteral("CDM"),
                       QString()}));
        QVERIFY(!find(nodes, QStringLiteral("MOD21")));
        // Its SIM rows find no "GSM" port any more.
        QVERIFY(!find(nodes, QStringLiteral("SIM211")));
        QCOMPARE(find(nodes, QStringLiteral("PRT01"))->Caption, QStringLiteral("Ports(2)"));
        QCOMPARE(table.Items[20].Key, QStringLiteral("MOD21"));
        QCOMPARE(table.Items[20].Parent, QString());
        QCOMPARE(groups.SavedGroupTable.Items[20].Parent, QStringLiteral("PRT01"));
        QCOMPARE(table.Items[5].Parent, QStringLiteral("PRT01"));
    }

    void rowsThatCannotBePlacedAreSkipped()
    {
        setTypes(m_data.Gateway, 1, 4, QStringLiteral("GSM"));
        MGroupTable groups(m_data);
        ItemTable &table = groups.GroupTable;
        // The second MOD11 and the second GRP03 repeat a key, so the first of each wins. MOD12
        // names group 09, which has no row, so it is left out and takes SIM121 with it. SIM211
        // names a port that has no row at all.
        table.Items = {
            row(QStringLiteral("GSM"), QString(), QStringLiteral("MOD11"),
                QStringLiteral("Port 1")),
            row(QStringLiteral("GSM"), QString(), QStringLiteral("MOD11"), QStringLiteral("Again")),
            row(QStringLiteral("GSM"), QString(), QStringLiteral("MOD12"), QStringLiteral("Port 2"),
                QStringLiteral("PRT09")),
            row(QStringLiteral("SIM"), QString(), QStringLiteral("SIM121"), QStringLiteral("SIM 1"),
                QStringLiteral("MOD12")),
            row(QStringLiteral("SIM"), QString(), QStringLiteral("SIM211"), QStringLiteral("SIM 1"),
                QStringLiteral("MOD21")),
            row(QStringLiteral("GRP"), QStringLiteral("03"), QStringLiteral("GRP03"),
                QStringLiteral("G3")),
            row(QStringLiteral("GRP"), QStringLiteral("03"), QStringLiteral("GRP03"),
                QStringLiteral("Twice")),
            row(QStringLiteral("GSM"), QString(), QStringLiteral("MOD13"), QStringLiteral("Port 3"),
                QStringLiteral("PRT03")),
            row(QStringLiteral("GSM"), QString(), QStringLiteral("MOD14"),
                QStringLiteral("Port 4")),
        };
        table.Count = int(table.Items.size());
        const QList<Node> nodes = groups.BuildTreeNodes(true);
        // Seven nodes for group 03 and the three ports that can be placed make ten. MOD13 appears
        // in row order between the others, although its parent is PRT03.
        QCOMPARE(keysOf(nodes), (QStringList{"GRP03", "SMM031", "SMM032", "SMM033", "SMM034",
                                             "MDD03", "PRT03", "MOD11", "MOD13", "MOD14"}));
        QCOMPARE(nodes[0].Caption, QStringLiteral("G3"));
        QCOMPARE(nodes[7].Caption, QStringLiteral("Port 1"));
        QCOMPARE(nodes[6].Caption, QStringLiteral("Ports(1)"));
        // Skipping affects the nodes only; all nine rows stay in the table.
        QCOMPARE(table.Count, 9);
    }

    // BuildTreeNodes(true) does not fall back to the default rows when the table is empty.
    void emptyTableGivesNoNodes()
    {
        MGroupTable groups(m_data);
        QVERIFY(groups.BuildTreeNodes(true).isEmpty());
    }

    // The type is found from the fourth and fifth characters, board and position. The prefix plays
    // no part, so "ERR84" and "SIM844" both lead to port 32.
    void moduleTypeOfAKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::newRow("port 1") << QStringLiteral("MOD11") << QStringLiteral("GSM");
        QTest::newRow("port 32") << QStringLiteral("ERR84") << QStringLiteral("CDM");
        QTest::newRow("SIM key reads its slot")
            << QStringLiteral("SIM844") << QStringLiteral("CDM");
        // Boards run from 1 to 8 and positions from 1 to 4. A digit outside its range, a letter or
        // a key that is too short gives an empty string.
        QTest::newRow("board 0") << QStringLiteral("MOD01") << QString();
        QTest::newRow("board 9") << QStringLiteral("MOD91") << QString();
        QTest::newRow("position 0") << QStringLiteral("MOD10") << QString();
        QTest::newRow("position 5") << QStringLiteral("MOD15") << QString();
        QTest::newRow("position 9") << QStringLiteral("MOD19") << QString();
        QTest::newRow("letter") << QStringLiteral("MODa1") << QString();
        QTest::newRow("short") << QStringLiteral("MOD") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void moduleTypeOfAKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, type);
        // The first and the last port are set, so both ends of the valid range are covered.
        m_data.Gateway.module(1, 1).ModuleType = QStringLiteral("GSM");
        m_data.Gateway.module(8, 4).ModuleType = QStringLiteral("CDM");
        MGroupTable groups(m_data);
        QCOMPARE(groups.GetModuleType(key), type);
    }

    void viewShowsTheNodes()
    {
        QTreeWidget tree;
        GroupTreeView view(&tree);
        // An empty tree has nothing to select, which the view reports with false.
        QVERIFY(!view.selectFirst());
        setTypes(m_data.Gateway, 1, 2, QStringLiteral("GSM"));
        MGroupTable groups(m_data);
        QList<Node> nodes = groups.BuildTreeNodes(false);
        // No node has the key PRT99, so this one must be left out instead of landing at the top
        // level. The tree still has 32 top-level items, and a lookup of MOD99 finds nothing.
        nodes.append({QStringLiteral("MOD99"), QStringLiteral("Lost"), QStringLiteral("MOD"),
                      QStringLiteral("PRT99")});
        view.apply(nodes);

        QCOMPARE(tree.topLevelItemCount(), 32);
        QTreeWidgetItem *port = tree.topLevelItem(1);
        QCOMPARE(port->text(0), QStringLiteral("Port 2"));
        QCOMPARE(GroupTreeView::key(port), QStringLiteral("MOD12"));
        QCOMPARE(port->childCount(), 4);
        QCOMPARE(view.item(QStringLiteral("SIM124")), port->child(3));
        QCOMPARE(port->child(3)->text(0), QStringLiteral("SIM 4"));
        QCOMPARE(view.item(QStringLiteral("ERR84")), tree.topLevelItem(31));
        QVERIFY(!view.item(QStringLiteral("MOD99")));
        QVERIFY(!port->icon(0).isNull());
        // Port 2 has the picture "MOD" and port 3, at index 2, has "ERR", so their icons must
        // differ.
        QVERIFY(port->icon(0).cacheKey() != tree.topLevelItem(2)->icon(0).cacheKey());

        QVERIFY(view.selectFirst());
        QCOMPARE(GroupTreeView::key(tree.currentItem()), QStringLiteral("MOD11"));
        QVERIFY(tree.currentItem()->isSelected());

        // Each apply replaces the former contents, so an empty list clears the tree.
        view.apply({});
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void marksFollowTheClicks()
    {
        QTreeWidget tree;
        GroupTreeView view(&tree);
        // Parents stand before their children, the order in which BuildTreeNodes delivers them
        // too.
        view.apply(
            {{QStringLiteral("GRP01"), QStringLiteral("G"), QStringLiteral("GRP"), {}},
             {QStringLiteral("PRT01"), QStringLiteral("Ports(1)"), QStringLiteral("PRT"),
              QStringLiteral("GRP01")},
             {QStringLiteral("MOD11"), QStringLiteral("Port 1"), QStringLiteral("MOD"),
              QStringLiteral("PRT01")},
             {QStringLiteral("MOD12"), QStringLiteral("Port 2"), QStringLiteral("MOD"), {}},
             {QStringLiteral("MOD13"), QStringLiteral("Port 3"), QStringLiteral("MOD"), {}}});
        // Asks the view afresh on each call, so it shows the marks as they are at that moment.
        auto marked = [&] {
            QStringList keys;
            for (QTreeWidgetItem *item : view.markedItems())
                keys << GroupTreeView::key(item);
            return keys;
        };
        QTreeWidgetItem *port1 = view.item(QStringLiteral("MOD11"));
        QTreeWidgetItem *port2 = view.item(QStringLiteral("MOD12"));
        QTreeWidgetItem *port3 = view.item(QStringLiteral("MOD13"));

        view.markOnClick(port2, false);
        QCOMPARE(marked(), QStringList{"MOD12"});
        QCOMPARE(port2->background(0).color(), tree.palette().color(QPalette::Highlight));
        // The second argument tells whether Ctrl was held: true adds to the marks, false replaces
        // them.
        view.markOnClick(port1, true);
        view.markOnClick(port3, true);
        // Marks are listed in tree order, not click order: the clicks went to ports 2, 1 and 3.
        QCOMPARE(marked(), (QStringList{"MOD11", "MOD12", "MOD13"}));
        // Selected by hand first, so that the check below can show that taking the mark away also
        // ends the selection.
        port3->setSelected(true);
        view.markOnClick(port3, true);
        QCOMPARE(marked(), (QStringList{"MOD11", "MOD12"}));
        QVERIFY(!port3->isSelected());
        // A click on a group node, Ctrl or not, clears every mark and marks nothing.
        view.markOnClick(view.item(QStringLiteral("GRP01")), true);
        QCOMPARE(marked(), QStringList());
        view.markOnClick(port1, true);
        view.markOnClick(port2, false);
        QCOMPARE(marked(), QStringList{"MOD12"});
        // The mark is the node's flag, not its colour.
        port3->setBackground(0, tree.palette().brush(QPalette::Highlight));
        // Port 3 now has the highlight colour without a mark, and the palette then changes after
        // port 2 was painted. Neither may alter the list of marks.
        QPalette other = tree.palette();
        other.setColor(QPalette::Highlight, Qt::darkRed);
        tree.setPalette(other);
        QCOMPARE(marked(), QStringList{"MOD12"});
    }
};

// QTreeWidget needs a QApplication, which QTEST_MAIN creates when the widgets module is in use.
QTEST_MAIN(TstGroupTree)
#include "tst_grouptree.moc"
