/*
 * Tests the groups tree of the FrmPRIGroups window by driving it as a user would, then comparing
 * what the tree shows with the rows in the console's group table. Each test gets a new console and
 * window filled from fixture(), so a test can move ports or delete a group without affecting the
 * next one. Nodes are looked up by key through one shared GroupTreeView, which init must bind to
 * the new window's tree first. A second, smaller class tests the Delete key on a bare tree with no
 * window, and main runs both classes.
 */
#include "GroupRows.h"
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "controls/common/GroupTreeView.h"
#include "controls/common/ToolBarKey.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/GroupsTreeEvents.h"
#include "model/MGroupTable.h"

#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

const QString noGroup = QStringLiteral("  ");

// Turns a port number from 1 to 32 into the two digits used in its keys: a block of four, then the
// place in that block, both counted from 1. Port 9 gives 8/4+1=3 and 8%4+1=1, so "31"; port 11
// gives "33" and port 32 gives "84".
QString digitsOf(int port)
{
    return QString::number((port - 1) / 4 + 1) + QString::number((port - 1) % 4 + 1);
}

ItemRec groupRow(const QString &nn)
{
    return row(QStringLiteral("GRP"), nn, QStringLiteral("GRP") + nn,
               QStringLiteral("Group ") + nn);
}

// Group 1 holding port 11, group 3 holding ports 1 to 8 and 10; every other port in no group,
// port 32 a CDMA port.
QList<ItemRec> fixture()
{
    QList<ItemRec> rows{groupRow(QStringLiteral("01")), groupRow(QStringLiteral("03"))};
    for (int port = 1; port <= 31; ++port) {
        // The parent is the group's ports node (PRT), not the group node (GRP). By digits, MOD33
        // is in group 1, MOD11 to MOD24 and MOD32 are in group 3, and MOD31 and MOD41 are loose,
        // which is why the tests pick them.
        const QString parent = port == 11                ? QStringLiteral("PRT01")
                               : port <= 8 || port == 10 ? QStringLiteral("PRT03")
                                                         : QString();
        rows << portRows(digitsOf(port), QStringLiteral("Port %1").arg(port), parent);
    }
    // The row is made with MOD84, while the tests look up this port's node in the tree as CDM84.
    rows << row(QStringLiteral("CDM"), noGroup, QStringLiteral("MOD84"), QStringLiteral("Port 32"));
    return rows;
}

// A node's place: its caption, its parent's key and its parent's caption.
QString place(const QTreeWidgetItem *item)
{
    const QTreeWidgetItem *parent = item->parent();
    return item->text(0) + u'<' + GroupTreeView::key(parent) + u' ' +
           (parent ? parent->text(0) : QString());
}

// Every node of a tree with its place, in tree order.
QStringList shape(QTreeWidget *tree)
{
    QStringList places;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        places << GroupTreeView::key(*it) + u'=' + place(*it);
    return places;
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each of its data rows, so the
// members below are rebuilt every time, apart from the prompter, which lives as long as the class.
class TstGroupsTree : public QObject
{
    Q_OBJECT

private:
    Console *console = nullptr;
    ScriptedPrompter prompter;
    std::unique_ptr<FrmPRIGroups> window;
    // Holds a pointer to the current window's groups tree, so it is unusable until init has
    // assigned it.
    GroupTreeView view{nullptr};

    // Index 1 is the groups tree, which most tests use; index 0 is the port/SIM tree.
    QTreeWidget *tree(int index = 1) const { return window->tvGroups(index); }
    QTreeWidgetItem *node(const QString &key) const { return view.item(key); }
    // The window must exist and have a GroupsTreeEvents child, as the pointer is dereferenced
    // directly.
    GroupsTreeEvents &events() const { return *window->findChild<GroupsTreeEvents *>(); }

    // Reads the table, not the tree. "(none)" means that no row has the key, which differs from an
    // empty string, the parent of a port that is in no group.
    QString parentRow(const QString &key) const
    {
        for (const ItemRec &rec : console->groups.GroupTable.Items) {
            if (rec.Key == key)
                return rec.Parent;
        }
        return QStringLiteral("(none)");
    }

    QPoint centre(const QString &key) const
    {
        QTreeWidgetItem *item = node(key);
        // Scrolling comes first because visualItemRect answers in viewport coordinates, which
        // scrolling shifts. For the same reason, a point from an earlier call may be stale after a
        // later one.
        tree()->scrollToItem(item);
        return tree()->visualItemRect(item).center();
    }

    QStringList marked() const
    {
        QStringList keys;
        for (QTreeWidgetItem *item : view.markedItems())
            keys << GroupTreeView::key(item);
        return keys;
    }

    void click(const QString &key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, modifiers, centre(key));
    }

private slots:
    void init()
    {
        freshProgramFolder();
        console = new Console;
        console->prompter.attach(prompter);
        // The prompter outlives the single test, so boxes recorded by an earlier one are dropped
        // here.
        prompter.boxes.clear();
        // Module is indexed from 0, so ports 1 to 31 are entries 0 to 30 and the CDMA port 32 is
        // entry 31.
        for (int port = 0; port < 31; ++port)
            console->data.Gateway.Module[port].ModuleType = QStringLiteral("GSM");
        console->data.Gateway.Module[31].ModuleType = QStringLiteral("CDM");
        window = std::make_unique<FrmPRIGroups>(*console);
        window->resize(1280, 800);
        window->show();
        console->groups.GroupTable.Items = fixture();
        // Count is a separate field and has to be kept equal to the number of rows by hand.
        console->groups.GroupTable.Count = int(console->groups.GroupTable.Items.size());
        // The saved copy starts equal to the working table, so a test can show that a drop changes
        // only the working one.
        console->groups.SavedGroupTable = console->groups.GroupTable;
        // The window was built before the rows were put in, so the trees have to be built again
        // before any node is looked up.
        window->BuildTreeGroups(true, 2);
        window->ucToolBar_BtnClick(ToolBarKey::Groups);
        view = GroupTreeView(tree());
        tree()->expandAll();
    }

    void cleanup()
    {
        // The window was constructed on a reference to the console, so it goes first.
        window.reset();
        delete console;
    }

    // Qt Test calls a data function before init, when there is no window, so the rows carry keys
    // and not node pointers.
    void aDropFilesThePortUnderTheGroupsPortsNode_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("left");
        QTest::newRow("from the root onto the group node") << "MOD31"
                                                           << "GRP03"
                                                           << "";
        QTest::newRow("from the root onto the ports node") << "MOD31"
                                                           << "PRT03"
                                                           << "";
        // Group 1 held only this port, so its ports node stays in the tree and counts down to 0.
        QTest::newRow("from group 1 onto group 3") << "MOD33"
                                                   << "GRP03"
                                                   << "PRT01 Ports(0)";
    }

    void aDropFilesThePortUnderTheGroupsPortsNode()
    {
        QFETCH(QString, port);
        QFETCH(QString, target);
        QFETCH(QString, left);
        // Both pointers are read again after the drop, so the drop has to move the existing item,
        // not replace it with a new one.
        QTreeWidgetItem *moved = node(port);
        QTreeWidgetItem *from = moved->parent();
        // Ports 1 to 8 plus port 10 make nine.
        QCOMPARE(node("PRT03")->text(0), QStringLiteral("Ports(9)"));
        events().dropNode(port, node(target));
        QCOMPARE(place(moved), moved->text(0) + QStringLiteral("<PRT03 Ports(10)"));
        QCOMPARE(parentRow(port), QStringLiteral("PRT03"));
        // The port takes its four child nodes along.
        QCOMPARE(moved->childCount(), 4);
        // A port dragged from the top level has no former parent to check.
        if (from)
            QCOMPARE(GroupTreeView::key(from) + u' ' + from->text(0), left);
        // The SIM rows stay attached to the port: for MOD31 the row SIM311 still names MOD31 as
        // its parent.
        QCOMPARE(parentRow(QStringLiteral("SIM") + port.mid(3) + u'1'), port);
        // A second port makes it eleven.
        events().dropNode(QStringLiteral("MOD41"), node(target));
        QCOMPARE(node("PRT03")->text(0), QStringLiteral("Ports(11)"));
        QCOMPARE(rowLines(console->groups.SavedGroupTable.Items), rowLines(fixture()));
    }

    void dropsThatChangeNothing_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("target");
        QTest::newRow("on its own ports node") << "MOD33"
                                               << "PRT01";
        QTest::newRow("on its own group node") << "MOD33"
                                               << "GRP01";
        // SIM121 sits under MOD12, which is in group 3, so a drop on a node deep inside a group
        // does not count as a drop on the group.
        QTest::newRow("on a SIM") << "MOD31"
                                  << "SIM121";
        QTest::newRow("on a port") << "MOD31"
                                   << "MOD12";
        QTest::newRow("on a port settings node") << "MOD31"
                                                 << "MDD03";
        QTest::newRow("on a SIM slot node") << "MOD31"
                                            << "SMM031";
        QTest::newRow("on empty space") << "MOD31"
                                        << "";
        QTest::newRow("a CDMA port") << "CDM84"
                                     << "GRP03";
        QTest::newRow("a SIM") << "SIM311"
                               << "GRP03";
    }

    void dropsThatChangeNothing()
    {
        QFETCH(QString, port);
        QFETCH(QString, target);
        const QStringList before = shape(tree());
        // An empty target stands for a drop on no node, passed as a null item.
        events().dropNode(port, target.isEmpty() ? nullptr : node(target));
        QCOMPARE(shape(tree()), before);
        QCOMPARE(rowLines(console->groups.GroupTable.Items), rowLines(fixture()));
    }

    // The drag with the mouse: press on a port, move onto a node, release.
    void aMouseDragMovesAGsmPortOnly_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("parent");
        QTest::newRow("GSM port onto a group") << "MOD31"
                                               << "GRP03"
                                               << "PRT03";
        QTest::newRow("GSM port onto a SIM") << "MOD31"
                                             << "SIM121"
                                             << "";
        QTest::newRow("CDMA port onto a group") << "CDM84"
                                                << "GRP03"
                                                << "";
    }

    void aMouseDragMovesAGsmPortOnly()
    {
        QFETCH(QString, port);
        QFETCH(QString, target);
        QFETCH(QString, parent);
        QWidget *viewport = tree()->viewport();
        const QPoint from = centre(port);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(0, 20));
        // The target's point is worked out only now because finding it may scroll the tree; the
        // press has already been delivered at the old position.
        const QPoint to = centre(target);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QCOMPARE(GroupTreeView::key(node(port)->parent()), parent);
        // After a drag the pressed node is the current one again, whatever the drop did.
        if (port.contains(QLatin1String("MOD")))
            QCOMPARE(tree()->currentItem(), node(port));
        // A drop that is accepted takes group 3 from 9 ports to 10; the other rows leave it at 9.
        QCOMPARE(node("PRT03")->text(0), QString(parent.isEmpty() ? "Ports(9)" : "Ports(10)"));
        // Qt sets this attribute while a widget has a cursor of its own, so the release must have
        // taken away any drag cursor.
        QVERIFY(!viewport->testAttribute(Qt::WA_SetCursor));
    }

    void clicksMarkGsmPorts()
    {
        click(QStringLiteral("MOD12"));
        QCOMPARE(marked(), QStringList{"MOD12"});
        click(QStringLiteral("MOD31"), Qt::ControlModifier);
        click(QStringLiteral("MOD33"), Qt::ControlModifier);
        // The list is not in click order, which was 12, 31, 33: group 1's port comes first, then
        // group 3's, then the loose one.
        QCOMPARE(marked(), (QStringList{"MOD33", "MOD12", "MOD31"}));
        // A second Ctrl+click on a marked port takes its mark off, and its selection too.
        click(QStringLiteral("MOD31"), Qt::ControlModifier);
        QCOMPARE(marked(), (QStringList{"MOD33", "MOD12"}));
        QVERIFY(!node("MOD31")->isSelected());
        // Ctrl+click on a CDMA port marks nothing and clears every other mark.
        click(QStringLiteral("CDM84"), Qt::ControlModifier);
        QCOMPARE(marked(), QStringList());
        click(QStringLiteral("MOD31"), Qt::ControlModifier);
        // A click without Ctrl replaces the earlier marks with this one port.
        click(QStringLiteral("MOD41"));
        QCOMPARE(marked(), QStringList{"MOD41"});
        // A mark is visible as the item's background, painted in the palette's highlight colour.
        QCOMPARE(node("MOD41")->background(0).color(),
                 tree()->palette().color(QPalette::Highlight));
        // A rebuild of the tree clears the marks.
        window->BuildTreeGroups(true, 2);
        QCOMPARE(marked(), QStringList());
    }

    void captionEditStoresItsOwnNodesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty is refused") << ""
                                          << "Group 03";
        QTest::newRow("blanks kept") << "  Night "
                                     << "  Night ";
    }

    void captionEditStoresItsOwnNodesText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The current node and the edited node differ on purpose: a caption stored by current node
        // would land in group 1.
        tree()->setCurrentItem(node("GRP01"));
        tree()->editItem(node("GRP03"));
        // QPointer turns null when the editor is destroyed, which is how the end of the edit is
        // noticed below.
        QPointer<QLineEdit> editor = tree()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit ends, refused or not, once the event loop has run.
        QTRY_VERIFY(!editor);
        QCOMPARE(node("GRP03")->text(0), shown);
        // Row 1 of the fixture is group 03 and row 0 is group 01, so these two checks cover the
        // edited group and its neighbour.
        QCOMPARE(console->groups.GroupTable.Items[1].Text, shown);
        QCOMPARE(console->groups.GroupTable.Items[0].Text, QStringLiteral("Group 01"));
    }

    void captionsAreEditedInTheGroupsTreeOnly()
    {
        QTreeWidgetItem *group = GroupTreeView(tree(0)).item(QStringLiteral("GRP03"));
        QVERIFY(!(group->flags() & Qt::ItemIsEditable));
        QVERIFY(node("GRP03")->flags() & Qt::ItemIsEditable);
    }

    // Delete in the groups tree is the groups page's delete: its question, and on Yes the
    // group goes.
    void deleteInTheGroupsTreeDeletesTheSelectedGroup()
    {
        tree()->setFocus();
        tree()->setCurrentItem(node("GRP03"));
        prompter.boxes.clear();
        // The answer is queued before the key press because the question is asked while the key is
        // being handled.
        prompter.answer({Prompter::Yes});
        QTest::keyClick(tree(), Qt::Key_Delete);
        QCOMPARE(prompter.boxes.size(), 1);
        QCOMPARE(prompter.boxes[0].text,
                 QStringLiteral("are you sure that you want to delete this Item:Group 03"));
        QCOMPARE(parentRow(QStringLiteral("GRP03")), QStringLiteral("(none)"));
        // The ports of the deleted group keep their rows and only lose their parent: an empty
        // string here, not "(none)".
        QCOMPARE(parentRow(QStringLiteral("MOD12")), QString());
    }

    // Delete in the port/SIM tree does nothing: no question, no change.
    void deleteInThePortSimTreeIsIgnored()
    {
        // init left the window on the groups page, so the page is switched before tree 0 is given
        // the focus.
        window->ucToolBar_BtnClick(ToolBarKey::Main);
        tree(0)->setFocus();
        tree(0)->setCurrentItem(GroupTreeView(tree(0)).item(QStringLiteral("GRP03")));
        prompter.boxes.clear();
        QTest::keyClick(tree(0), Qt::Key_Delete);
        QCOMPARE(prompter.boxes.size(), 0);
        QCOMPARE(rowLines(console->groups.GroupTable.Items), rowLines(fixture()));
    }

    // Saves a picture and compares nothing. Only the groups and their ports nodes are reopened, so
    // the ports stay folded and the three marks fit close together.
    void screenshot()
    {
        click(QStringLiteral("MOD12"));
        click(QStringLiteral("MOD31"), Qt::ControlModifier);
        click(QStringLiteral("MOD33"), Qt::ControlModifier);
        tree()->collapseAll();
        for (const char *key : {"GRP01", "PRT01", "GRP03", "PRT03"})
            node(key)->setExpanded(true);
        saveGrab(*window, QStringLiteral("groups_tree_marks"));
    }
};

// The Delete key of a groups tree runs the delete command, once per press, and not while a
// caption is being edited.
class TstGroupsTreeDelete : public QObject
{
    Q_OBJECT

private slots:
    void deleteKeyRunsTheDeleteCommand()
    {
        MGroupData data;
        MGroupTable groups(data);
        QTreeWidget tree;
        GroupTreeView(&tree, true).apply({{"GRP01", "Group 1", "GRP", {}}});
        int deletes = 0;
        // The handler gets a counter in place of the real delete command. It is declared after the
        // tree, the table and the counter it refers to, so it is destroyed before them.
        GroupsTreeEvents events(
            tree, groups, [&] { ++deletes; }, nullptr);
        tree.show();
        tree.setFocus();
        QTest::keyClick(&tree, Qt::Key_Delete);
        // Backspace must not count as Delete, so the total stays at 1 after both keys.
        QTest::keyClick(&tree, Qt::Key_Backspace);
        QCOMPARE(deletes, 1);
        tree.editItem(tree.topLevelItem(0));
        auto *editor = tree.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // The key goes to the caption editor, where it edits text, so the count must not move.
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(deletes, 1);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TstGroupsTree tree;
    TstGroupsTreeDelete deleteKey;
    // The single | evaluates both sides, so the second class runs even when the first has
    // failures, and the exit code is non-zero if either has any.
    return QTest::qExec(&tree, argc, argv) | QTest::qExec(&deleteKey, argc, argv);
}
#include "tst_groupstree.moc"
