/*
 * Drives the real main window as an operator would and checks what the groups page does to tables,
 * trees and files. Each test builds a Shell, loads it with made-up ports or connects it to an
 * emulated gateway, adds groups and then clicks. Answers for message boxes, the group picker and
 * the file dialog have to be set before the click that needs them, because the click returns only
 * when they have been used. Results are read from the working table, the saved table, the two
 * trees and the files on disk. Several tests also rebuild the tree from the table, to show that a
 * change made node by node ends in the same picture.
 */
#include "FileBytes.h"
#include "GatewayEmulator.h"
#include "GroupRows.h"
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "controls/common/GroupTreeView.h"
#include "controls/common/ctlHyperLink.h"
#include "controls/common/ucToolBar.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmSelectGroup.h"
#include "mainwin/pages/GroupTreeTools.h"
#include "mainwin/pages/GroupsPage.h"
#include "model/AppPaths.h"
#include "model/MGroupTable.h"
#include "model/SerialFileName.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>
#include <numeric>

using Box = ScriptedPrompter::Box;

namespace {

constexpr int StepTime = 30;
// In milliseconds, and an upper bound: the wait ends as soon as the awaited text is there, so a
// large value slows down failing runs only.
constexpr int JobTimeOut = 10000;
const QString Info = QStringLiteral("info");

// The real main window on the groups page, its groups tree holding the 32 ports of a gateway
// whose ports are all GSM ports, as a build from the ports leaves it.
struct Shell
{
    // The prompter and the file chooser are put in place before a test can click, so no box or
    // file dialog waits for a person. The short step time keeps a wait for the gateway from
    // holding up the run.
    Shell()
    {
        console.prompter.attach(prompter);
        console.strip.run().setTimeOut(StepTime, StepTime);
        window = std::make_unique<FrmPRIGroups>(console);
        // Takes the place of the file dialog. It notes whether a file to save or to open was asked
        // for and returns nextFile; left empty, that stands for a cancelled dialog.
        page().chooseGroupsFile = [this](bool forSave) {
            chosen << forSave;
            return nextFile;
        };
    }

    // Kept out of the constructor because connect() has to store its settings before the window
    // loads.
    void load()
    {
        window->Form_Load();
        window->resize(1280, 800);
    }

    void loadWithGsmPorts()
    {
        load();
        for (int board = 1; board <= GatewayData::Boards; ++board) {
            for (int position = 1; position <= GatewayData::Positions; ++position)
                console.data.Gateway.module(board, position).ModuleType = QStringLiteral("GSM");
        }
        // With false the table is built anew from the module types just set. With true, as in
        // addGroup(), the table is kept and the trees are built from its rows.
        window->BuildTreeGroups(false, 2);
        showGroupsPage();
    }

    // Connected at start-up to the emulated gateway, which reports all 32 ports.
    void connect()
    {
        // The gateway has to listen first, since its port number goes into the settings, and the
        // settings have to be stored before load(), which connects by them.
        QVERIFY(gateway.listen());
        for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QString>>{
                 {"Auto", "1"},
                 {"LastCon", "1"},
                 {"IP", "127.0.0.1"},
                 {"NetPort", QString::number(gateway.serverPort())}})
            QVERIFY(SettingsFile::store(QStringLiteral("IPConfig"), QLatin1String(key), value));
        load();
        // The panel text is compared with the blanks at its end, so they belong to the expected
        // value.
        QTRY_COMPARE_WITH_TIMEOUT(console.strip.run().panelText(QStringLiteral("connect")),
                                  QStringLiteral("Connected        "), JobTimeOut);
        showGroupsPage();
    }

    // Goes through the toolbar button, so the page is shown the way the operator reaches it.
    void showGroupsPage() { window->toolBar().button(QStringLiteral("groups"))->trigger(); }

    // Group n named "Group n" with these ports (their "MOD" keys) as members, saved.
    void addGroup(int number, const QStringList &members = {})
    {
        ItemTable &table = console.groups.GroupTable;
        const QString digits = QString::number(number).rightJustified(2, u'0');
        // The row is only appended, so the number has to be free. addGroup(2, {"MOD22"}) adds
        // GRP02 and gives the row MOD22 the parent PRT02, whatever group the port was in before.
        table.Items.append(row("GRP", digits, "GRP" + digits, "Group " + QString::number(number)));
        for (ItemRec &rec : table.Items) {
            if (members.contains(rec.Key))
                rec.Parent = "PRT" + digits;
        }
        // Count is stored apart from the list and has to follow each append.
        table.Count = int(table.Items.size());
        // Saved in memory only, no file is written. Refresh goes back to this state, and a later
        // change can be told from it.
        console.groups.SavedGroupTable = table;
        window->BuildTreeGroups(true, 2);
    }

    // The cast is unchecked, so it holds only while the frame at index Groups is a GroupsPage.
    GroupsPage &page() const
    {
        return *static_cast<GroupsPage *>(window->framMenu(FrmPRIGroups::Groups));
    }
    // Index 0 is the tree of the main page and 1 that of the groups page, which most helpers here
    // work on.
    QTreeWidget *tree(int index = 1) const { return window->tvGroups(index); }
    // Null when the tree has no node with this key; reset() and the import test use that to see
    // that a group is gone.
    QTreeWidgetItem *node(const QString &key, int index = 1) const
    {
        return GroupTreeView(tree(index)).item(key);
    }
    // Being current and being selected are two states in Qt. Both are set, so the page finds the
    // node whichever of them it asks for.
    void select(const QString &key)
    {
        tree()->setCurrentItem(node(key));
        node(key)->setSelected(true);
    }
    // Marks are separate from the selection: a port can be marked without being selected, and
    // moving or deleting ports works on the marks.
    void mark(const QStringList &keys)
    {
        for (const QString &key : keys)
            GroupTreeView(tree()).setMarked(node(key), true);
    }
    QStringList marked() const
    {
        QStringList keys;
        for (const QTreeWidgetItem *item : GroupTreeView(tree()).markedItems())
            keys << GroupTreeView::key(item);
        return keys;
    }
    // Looks the button up by object name. The check comes before the click, so a wrong name is
    // reported by name instead of ending in a null pointer.
    void click(const QString &button)
    {
        QPushButton *found = window->findChild<QPushButton *>(button);
        QVERIFY2(found, qPrintable(button));
        found->click();
    }
    QString parentOf(const QString &key) const
    {
        for (const ItemRec &rec : console.groups.GroupTable.Items) {
            if (rec.Key == key)
                return rec.Parent;
        }
        return QStringLiteral("<none>");
    }
    // The file of the connected gateway, named after its serial number. It is another file than
    // Data/groups.grp, which is used when no gateway path is set.
    QString groupsFile() const
    {
        return QDir(AppPaths::programFolder())
            .filePath(SerialFileName::GroupsFilePath(gateway.serialNumber()));
    }

    GatewayEmulator gateway;
    Console console;
    ScriptedPrompter prompter;
    // Members are destroyed in reverse order, so the window goes before the prompter, the console
    // and the gateway it works with.
    std::unique_ptr<FrmPRIGroups> window;
    QString nextFile;
    // One entry for each time a file was asked for, in order: true to save, false to open. An
    // empty list shows that no file dialog came up.
    QList<bool> chosen;
};

// Takes the direct children only, so the SIM nodes below a port are not listed with the ports of a
// group.
QStringList keysUnder(const QTreeWidgetItem *node)
{
    QStringList keys;
    for (int i = 0; i < node->childCount(); ++i)
        keys << GroupTreeView::key(node->child(i));
    return keys;
}

// Every node as "key caption parent-key", in node order: what a build from the table shows.
QStringList treeShape(QTreeWidget *tree)
{
    QStringList shape;
    // The iterator goes depth first, parents before their children. Comparing two lists therefore
    // finds a node that was moved, renamed or put in another order, but not a change in marks,
    // selection or expansion.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        shape << GroupTreeView::key(*it) + u' ' + (*it)->text(0) + u' ' +
                     GroupTreeView::key((*it)->parent());
    return shape;
}

QStringList groupKeys(const ItemTable &table)
{
    QStringList keys;
    for (const ItemRec &rec : table.Items) {
        if (rec.Kind == u"GRP")
            keys << rec.Key;
    }
    return keys;
}

// One record of the groups file: kind 4, number 2, key 8, caption 15, parent 8 characters.
QByteArray record(const QString &kind, const QString &number, const QString &key,
                  const QString &text, const QString &parent)
{
    // Without the truncate argument leftJustified() fills but never cuts, so the values passed
    // have to fit their fields. Together the fields make the 37 characters of
    // MGroupTable::RecordSize.
    return (kind.leftJustified(4) + number.leftJustified(2) + key.leftJustified(8) +
            text.leftJustified(15) + parent.leftJustified(8))
        .toLatin1();
}

// The picker's answer while it is open: the row of key chosen and OK, or Cancel for "".
void answerPicker(Shell &shell, const QString &key)
{
    // Has to be called before the click that opens the picker: the click blocks until the picker
    // closes, and the queued call runs in the picker's event loop. The key is captured by value
    // because the call runs after this function has returned. With the window as context, a call
    // that was never run is dropped when the window goes.
    QTimer::singleShot(0, shell.window.get(), [&shell, key] {
        frmSelectGroup &picker = frmSelectGroup::instance(shell.console.groups, &shell.page());
        QTreeWidget *list = picker.groupList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
                list->setCurrentItem(list->topLevelItem(i));
        }
        picker.findChild<QPushButton *>(key.isEmpty() ? "cmdCancel" : "cmdOK")->click();
    });
}

// The operator's choice of entry in a list.
void pick(QComboBox *list, int position)
{
    // Changing the index in code does not emit activated(), which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    list->setCurrentIndex(position);
    emit list->activated(position);
}

} // namespace

class TstGroupsPage : public QObject
{
    Q_OBJECT

private slots:
    // A new program folder for each test, so that files written by one, such as Data/groups.grp,
    // can't make another's check for a missing file fail.
    void init() { freshProgramFolder(); }

    void createTakesTheSmallestFreeNumber_data()
    {
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<QString>("key");
        QTest::newRow("no group") << QList<int>{} << "GRP01";
        QTest::newRow("1, 2 and 4") << QList<int>{1, 2, 4} << "GRP03";
        QTest::newRow("2 deleted of 1 to 5") << QList<int>{1, 3, 4, 5} << "GRP02";
        // The first number with two digits of its own: the key has to be GRP10, without a leading
        // zero.
        QTest::newRow("1 to 9 taken") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << "GRP10";
        QList<int> upTo31(31);
        // Fills the list with 1 to 31, leaving 32 as the single free number, the highest one
        // allowed.
        std::iota(upTo31.begin(), upTo31.end(), 1);
        QTest::newRow("1 to 31 taken, the last one free") << upTo31 << "GRP32";
    }

    // The new group's row and nodes are those a build from the table gives, its caption is
    // being edited at once, and nothing is saved.
    void createTakesTheSmallestFreeNumber()
    {
        QFETCH(QList<int>, groups);
        QFETCH(QString, key);
        Shell shell;
        shell.loadWithGsmPorts();
        for (int number : groups)
            shell.addGroup(number);
        const ItemTable saved = shell.console.groups.SavedGroupTable;

        shell.click("cmdCreateGroup");
        const ItemRec &added = shell.console.groups.GroupTable.Items.last();
        // The key "GRP03" gives the number "03", zero included, while the caption goes through
        // toInt() and reads "Group 3".
        const QString number = key.mid(3);
        QCOMPARE(added.Kind, QStringLiteral("GRP"));
        QCOMPARE(added.GroupNo, number);
        QCOMPARE(added.Key, key);
        QCOMPARE(added.Text, "Group " + QString::number(number.toInt()));
        QCOMPARE(added.Parent, QString());
        QCOMPARE(shell.console.groups.GroupTable.Count,
                 int(shell.console.groups.GroupTable.Items.size()));
        QCOMPARE(shell.tree()->currentItem(), shell.node(key));
        // The tree's editor is a line edit inside its viewport, so finding a visible one shows
        // that the caption is open for editing.
        const auto *editor = shell.tree()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), added.Text);
        QCOMPARE(shell.console.groups.SavedGroupTable.Items.size(), saved.Items.size());
        QVERIFY(shell.prompter.boxes.isEmpty());

        // Taken before the rebuild. The page adds the new nodes by itself, and they have to match
        // in key, caption, parent and position what a build from the new row gives.
        const QStringList created = treeShape(shell.tree());
        shell.window->BuildTreeGroups(true, 1);
        QCOMPARE(created, treeShape(shell.tree()));
    }

    void createRefusesThe33rdGroup()
    {
        Shell shell;
        shell.loadWithGsmPorts();
        // With 1 to 32 all in use there is no free number, so the page must answer with the box
        // and add no row.
        for (int number = 1; number <= 32; ++number)
            shell.addGroup(number);
        const int rows = shell.console.groups.GroupTable.Count;
        shell.click("cmdCreateGroup");
        QCOMPARE(shell.prompter.boxes.size(), 1);
        const Box box = shell.prompter.boxes.first();
        QCOMPARE(box.text, QStringLiteral("you can create only 32 groups!!"));
        QCOMPARE(box.title, Info);
        QCOMPARE(box.icon, Prompter::Icon::Information);
        QCOMPARE(box.buttons, int(Prompter::Ok));
        QCOMPARE(shell.console.groups.GroupTable.Count, rows);
    }

    // Rename edits a group's caption in place; without a selected node Rename and Delete do
    // nothing.
    void renameAndNoSelection()
    {
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(4);
        shell.select("GRP04");
        shell.click("cmdRenameGroup");
        const auto *editor = shell.tree()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("Group 4"));

        shell.addGroup(5);
        // Without a current node both buttons must return quietly; even the messages about a wrong
        // kind of node are not shown.
        shell.tree()->setCurrentItem(nullptr);
        const QStringList shape = treeShape(shell.tree());
        shell.click("cmdRenameGroup");
        shell.click("cmdDeleteGroup");
        QCOMPARE(treeShape(shell.tree()), shape);
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    // Every refusal and question of the page; answered No or Cancel, nothing changes.
    void messages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        // Boxes can offer several buttons, so a set of buttons is compared as one combined value.
        const int yesNo = Prompter::Yes | Prompter::No;
        const int info = int(Prompter::Icon::Information);
        const int warning = int(Prompter::Icon::Warning);
        QTest::newRow("rename a port")
            << "cmdRenameGroup"
            << "MOD11"
            << "you can only rename groups node!!" << Info << info << int(Prompter::Ok);
        QTest::newRow("delete a SIM")
            << "cmdDeleteGroup"
            << "SIM111"
            << "you can only delete groups or port items!" << Info << info << int(Prompter::Ok);
        // The SIM slot nodes inside a group have keys of their own, "SMM011" here for group 1, and
        // are refused just like the SIM nodes of a port.
        QTest::newRow("delete a group's SIM slot")
            << "cmdDeleteGroup"
            << "SMM011"
            << "you can only delete groups or port items!" << Info << info << int(Prompter::Ok);
        QTest::newRow("delete a group")
            << "cmdDeleteGroup"
            << "GRP01"
            << "are you sure that you want to delete this Item:Group 1" << Info << warning << yesNo;
        QTest::newRow("delete a port")
            << "cmdDeleteGroup"
            << "MOD12"
            << "are you sure that you want to delete this Item:Port 2" << Info << warning << yesNo;
        QTest::newRow("reset") << "cmdResetTree"
                               << "GRP01"
                               << "this action will remove all the groups that you was "
                                  "created!!, are you want to continue?"
                               << QString() << warning << int(Prompter::Ok | Prompter::Cancel);
        QTest::newRow("save, not connected")
            << "cmdSaveGroups"
            << "GRP01"
            << "You must connecting to the gateway to save the groups!\r\nDo you want to export "
               "the groups to external file?"
            << Info << info << yesNo;
    }

    void messages()
    {
        QFETCH(QString, button);
        QFETCH(QString, selected);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        Shell shell;
        shell.loadWithGsmPorts();
        // One group with one member gives each button something to lose, so an action that ran in
        // spite of the answer would show in the table or the tree.
        shell.addGroup(1, {"MOD11"});
        shell.select(selected);
        shell.prompter.answer({Prompter::No, Prompter::Cancel});
        const ItemTable before = shell.console.groups.GroupTable;
        const QStringList shape = treeShape(shell.tree());

        shell.click(button);
        QCOMPARE(shell.prompter.boxes.size(), 1);
        const Box box = shell.prompter.boxes.first();
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, title);
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(box.buttons, buttons);
        QCOMPARE(groupKeys(shell.console.groups.GroupTable), groupKeys(before));
        QCOMPARE(shell.parentOf("MOD11"), QStringLiteral("PRT01"));
        QCOMPARE(treeShape(shell.tree()), shape);
        // Declining the save question must not go on to the export, so no file may be asked for.
        QVERIFY(shell.chosen.isEmpty());
        QVERIFY(!QFileInfo::exists(shell.groupsFile()));
    }

    // Yes on a group: its row goes and its ports are released; on a port: only the marked
    // ports leave their groups, the selected one only when marked.
    void deleteAfterYes_data()
    {
        // Each row gives the node selected, the ports marked, the groups left afterwards and the
        // ports whose parent must be empty.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("released");
        QTest::newRow("group 2") << "GRP02" << QStringList{} << QStringList{"GRP01", "GRP03"}
                                 << QStringList{"MOD22", "MOD23"};
        QTest::newRow("port, nothing marked")
            << "MOD22" << QStringList{} << QStringList{"GRP01", "GRP02", "GRP03"} << QStringList{};
        QTest::newRow("port, two others marked")
            << "MOD22" << QStringList{"MOD11", "MOD23"} << QStringList{"GRP01", "GRP02", "GRP03"}
            << QStringList{"MOD11", "MOD23"};
    }

    void deleteAfterYes()
    {
        QFETCH(QString, selected);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, released);
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1, {"MOD11"});
        shell.addGroup(2, {"MOD22", "MOD23"});
        shell.addGroup(3);
        shell.select(selected);
        shell.mark(marks);
        shell.prompter.answer({Prompter::Yes});

        shell.click("cmdDeleteGroup");
        QCOMPARE(groupKeys(shell.console.groups.GroupTable), groups);
        // The memberships before the click. Each of these ports either lost its parent or still
        // has the group listed here, so a port released by mistake is found too.
        const QList<std::pair<QString, QString>> members{
            {"MOD11", "PRT01"}, {"MOD22", "PRT02"}, {"MOD23", "PRT02"}};
        for (const auto &[port, group] : members)
            QCOMPARE(shell.parentOf(port), released.contains(port) ? QString() : group);
        // The marks are gone in each case, also when the marked ports have left their groups and
        // stand at the top of the tree again.
        QVERIFY(shell.marked().isEmpty());
        // The nodes were changed in place; the rebuild checks that captions and order agree with
        // the table after the deletion.
        const QStringList shape = treeShape(shell.tree());
        shell.window->BuildTreeGroups(true, 1);
        QCOMPARE(shape, treeShape(shell.tree()));
    }

    // Marked ports walk from the last to the first into the chosen group's member node; they
    // keep their marks and SIM nodes, the captions of both groups count what they hold, and
    // Refresh undoes it all.
    void moveToGroupThenRefresh()
    {
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1, {"MOD11"});
        shell.addGroup(7);
        // Some node has to be selected or the button does nothing. Which ports move is decided by
        // the marks, not by this node.
        shell.select("GRP01");
        // One member of group 1 and two ports without a group, so the move covers both cases at
        // once.
        shell.mark({"MOD11", "MOD12", "MOD13"});
        const ItemTable saved = shell.console.groups.SavedGroupTable;

        answerPicker(shell, "GRP07");
        shell.click("cmdMoveToGroup");
        QTreeWidgetItem *members = shell.node("PRT07");
        QCOMPARE(keysUnder(members), (QStringList{"MOD13", "MOD12", "MOD11"}));
        QCOMPARE(members->text(0), QStringLiteral("Ports(3)"));
        QCOMPARE(shell.node("PRT01")->text(0), QStringLiteral("Ports(0)"));
        QCOMPARE(keysUnder(shell.node("MOD12")),
                 (QStringList{"SIM121", "SIM122", "SIM123", "SIM124"}));
        QCOMPARE(shell.marked(), (QStringList{"MOD13", "MOD12", "MOD11"}));
        for (const char *port : {"MOD11", "MOD12", "MOD13"})
            QCOMPARE(shell.parentOf(port), QStringLiteral("PRT07"));
        // The row of a SIM keeps its port as parent. Only the port's row changes, and the SIM
        // nodes go along below it.
        QCOMPARE(shell.parentOf("SIM121"), QStringLiteral("MOD12"));
        QCOMPARE(shell.console.groups.SavedGroupTable.Items.size(), saved.Items.size());

        // Refresh takes the rows back from the saved table, which addGroup() last set with MOD11
        // in group 1 and group 7 empty. MOD12 is a node at the top of the tree again.
        shell.click("cmdRefreshTree");
        QCOMPARE(shell.parentOf("MOD11"), QStringLiteral("PRT01"));
        QCOMPARE(shell.parentOf("MOD12"), QString());
        QCOMPARE(keysUnder(shell.node("PRT07")), QStringList{});
        QCOMPARE(shell.node("MOD12")->parent(), nullptr);
        QCOMPARE(shell.node("PRT01")->text(0), QStringLiteral("Ports(1)"));
        QCOMPARE(shell.node("PRT07")->text(0), QStringLiteral("Ports(0)"));
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    // The captions after a move are those a build from the table gives, also for ports taken
    // from two groups at once into a third.
    void moveToGroupCountsAsABuildDoes()
    {
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1, {"MOD11", "MOD12"});
        shell.addGroup(2, {"MOD21"});
        shell.addGroup(3, {"MOD31"});
        shell.select("MOD12");
        shell.mark({"MOD12", "MOD21", "MOD13"});

        // Reads the three captions by key on each call, since the rebuild may replace the nodes
        // and pointers kept from before would be of no use.
        const auto captions = [&shell] {
            QStringList texts;
            for (const char *key : {"PRT01", "PRT02", "PRT03"})
                texts << shell.node(key)->text(0);
            return texts;
        };
        answerPicker(shell, "GRP03");
        shell.click("cmdMoveToGroup");
        const QStringList moved = captions();
        // Group 1 had two ports and loses MOD12, group 2 loses its only one, and group 3 gains
        // both of them and MOD13: 2 - 1 = 1, 1 - 1 = 0 and 1 + 3 = 4.
        QCOMPARE(moved, (QStringList{"Ports(1)", "Ports(0)", "Ports(4)"}));
        shell.window->BuildTreeGroups(true, 1);
        QCOMPARE(moved, captions());
    }

    // Cancel in the picker, or no selected node, moves nothing.
    void moveToGroupWithoutAChoice_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("selected");
        QTest::newRow("cancelled") << QString() << true;
        QTest::newRow("no node selected") << "GRP07" << false;
    }

    void moveToGroupWithoutAChoice()
    {
        QFETCH(QString, picked);
        QFETCH(bool, selected);
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(7);
        shell.mark({"MOD12"});
        if (selected)
            shell.select("GRP07");
        else
            shell.tree()->setCurrentItem(nullptr);
        const QStringList shape = treeShape(shell.tree());
        // In the row without a selected node no picker should open. If one did, this answer would
        // choose group 7, and the move would show in the tree.
        answerPicker(shell, picked);
        shell.click("cmdMoveToGroup");
        QCOMPARE(treeShape(shell.tree()), shape);
        QCOMPARE(shell.parentOf("MOD12"), QString());
    }

    // OK drops every group of the working and saved tables, leaving the groups file and the
    // port/SIM tree; Cancel changes nothing.
    void reset_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(Prompter::Ok);
        QTest::newRow("Cancel") << int(Prompter::Cancel);
    }

    void reset()
    {
        QFETCH(int, answer);
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1, {"MOD11"});
        const QString file = QDir(AppPaths::programFolder()).filePath("Data/groups.grp");
        // An empty path writes the default file. It is written before the reset, so that comparing
        // its bytes shows whether the reset touched it.
        QVERIFY(shell.console.groups.SaveGroups(QString()));
        const QByteArray bytes = contents(file);
        const QStringList mainTree = treeShape(shell.tree(0));
        shell.prompter.answer({Prompter::Button(answer)});

        shell.click("cmdResetTree");
        // One flag serves both rows: after OK the groups are gone from both tables and the tree,
        // after Cancel each of these checks expects the opposite.
        const bool reset = answer == Prompter::Ok;
        QCOMPARE(groupKeys(shell.console.groups.GroupTable).isEmpty(), reset);
        QCOMPARE(groupKeys(shell.console.groups.SavedGroupTable).isEmpty(), reset);
        QCOMPARE(shell.node("GRP01") == nullptr, reset);
        QCOMPARE(shell.parentOf("MOD11"), reset ? QString() : QStringLiteral("PRT01"));
        QCOMPARE(contents(file), bytes);
        QCOMPARE(treeShape(shell.tree(0)), mainTree);
    }

    // "Select all ports", "Select non group ports", "Unselect all ports", "Unselect non group
    // ports": only port nodes are marked, and a selected node of another kind is unselected.
    void selectLinks_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("allMarkedBefore");
        QTest::addColumn<int>("markedAfter");
        QTest::addColumn<bool>("memberMarked");
        // Two of the 32 ports are in group 1. "Select non group" therefore marks 32 - 2 = 30, and
        // "Unselect non group" takes those 30 away from 32 marks and leaves the 2 members.
        QTest::newRow("select all") << 0 << false << 32 << true;
        QTest::newRow("select non group") << 1 << false << 30 << false;
        QTest::newRow("unselect all") << 2 << true << 0 << false;
        QTest::newRow("unselect non group") << 3 << true << 2 << true;
    }

    void selectLinks()
    {
        QFETCH(int, link);
        QFETCH(bool, allMarkedBefore);
        QFETCH(int, markedAfter);
        QFETCH(bool, memberMarked);
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1, {"MOD11", "MOD84"});
        // Link 0 marks all ports. Its handler is called directly, so the link under test is the
        // only one that is clicked.
        if (allMarkedBefore)
            shell.page().ucLinkSelectPorts_Click(0);
        // Selected after the marking, because the links take the selection away from a node that
        // is not a port, which the last check looks for.
        shell.select("GRP01");

        auto *control = shell.window->findChild<ctlHyperLink *>(
            QStringLiteral("ucLinkSelectPorts%1").arg(link));
        QVERIFY(control);
        emit control->Click();
        const QStringList marked = shell.marked();
        QCOMPARE(marked.size(), markedAfter);
        // MOD84 is a member and also the last port, so it tells members from other ports and shows
        // that the walk reaches the end of the tree.
        QCOMPARE(marked.contains("MOD84"), memberMarked);
        for (const QString &key : marked)
            QVERIFY2(key.startsWith(u"MOD"), qPrintable(key));
        QVERIFY(!shell.node("GRP01")->isSelected());
    }

    // The unselect links clear marks only: the port the operator selected stays selected, so
    // Delete goes on to take the marked ports that are left out of their groups.
    void unselectLinksLeaveTheSelectedPortToDelete_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QStringList>("released");
        QTest::newRow("unselect all") << 2 << QStringList{};
        QTest::newRow("unselect non group") << 3 << QStringList{"MOD11", "MOD84"};
    }

    void unselectLinksLeaveTheSelectedPortToDelete()
    {
        QFETCH(int, link);
        QFETCH(QStringList, released);
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1, {"MOD11", "MOD84"});
        // MOD12 is in no group, so both unselect links clear its mark while it stays the selected
        // node.
        shell.select("MOD12");
        shell.page().ucLinkSelectPorts_Click(0);

        emit shell.window
            ->findChild<ctlHyperLink *>(QStringLiteral("ucLinkSelectPorts%1").arg(link))
            ->Click();
        QCOMPARE(shell.tree()->currentItem(), shell.node("MOD12"));
        QVERIFY(shell.node("MOD12")->isSelected());
        QVERIFY(!shell.marked().contains("MOD12"));
        shell.prompter.answer({Prompter::Yes});
        // The Delete key in the tree does the same as the button. The question names the selected
        // port, although the ports that are released are the marked ones.
        QTest::keyClick(shell.tree(), Qt::Key_Delete);
        QCOMPARE(shell.prompter.boxes.size(), 1);
        QCOMPARE(shell.prompter.boxes[0].text,
                 QStringLiteral("are you sure that you want to delete this Item:Port 2"));
        // "Unselect all" leaves no marks, so Yes releases nothing. "Unselect non group" leaves the
        // marks on MOD11 and MOD84, and both lose their group.
        for (const char *port : {"MOD11", "MOD84"})
            QCOMPARE(shell.parentOf(port),
                     released.contains(port) ? QString() : QStringLiteral("PRT01"));
    }

    // The links are found by the number at the end of their object names, and selectLinks() uses
    // the same numbers. This test ties each number to its caption.
    void linkCaptions()
    {
        Shell shell;
        shell.load();
        QStringList captions;
        for (int link = 0; link < 4; ++link)
            captions << shell.window
                            ->findChild<ctlHyperLink *>(
                                QStringLiteral("ucLinkSelectPorts%1").arg(link))
                            ->Caption();
        QCOMPARE(captions, (QStringList{"Select all ports", "Select non group ports",
                                        "Unselect all ports", "Unselect non group ports"}));
    }

    // Connected: the gateway's groups file holds the working table, record by record, and
    // both trees are rebuilt from it.
    void saveWhileConnected()
    {
        Shell shell;
        shell.connect();
        // Creates group 1, as the gateway starts without any; the move below then has a group to
        // go to.
        shell.click("cmdCreateGroup");
        shell.select("MOD23");
        shell.mark({"MOD23"});
        answerPicker(shell, "GRP01");
        shell.click("cmdMoveToGroup");

        shell.click("cmdSaveGroups");
        QByteArray expected;
        for (int board = 1; board <= 8; ++board) {
            for (int position = 1; position <= 4; ++position) {
                const QString digits = QString::number(board * 10 + position);
                // Ports are counted through the boards, four to each: MOD23 is board 2, position
                // 3, so (2 - 1) * 4 + 3 = 7 and its caption is "Port 7".
                const int port = (board - 1) * 4 + position;
                expected += record("GSM", "", "MOD" + digits, "Port " + QString::number(port),
                                   digits == u"23" ? "PRT01" : "");
                // The four SIM rows follow their port directly, so the order of the rows in the
                // file is port, its SIMs, next port, and the groups at the end.
                for (int slot = 1; slot <= 4; ++slot)
                    expected += record("SIM", "", "SIM" + digits + QString::number(slot),
                                       "SIM " + QString::number(slot), "MOD" + digits);
            }
        }
        expected += record("GRP", "01", "GRP01", "Group 1", "");
        // 32 ports with 4 SIMs each make 32 * 5 = 160 records, and the group is the 161st.
        QCOMPARE(contents(shell.groupsFile()).size(), 161 * MGroupTable::RecordSize);
        QCOMPARE(contents(shell.groupsFile()), expected);
        for (int index : {0, 1}) {
            QCOMPARE(shell.node("PRT01", index)->text(0), QStringLiteral("Ports(1)"));
            QCOMPARE(keysUnder(shell.node("PRT01", index)), QStringList{"MOD23"});
        }
        // The trees were built anew, so the mark set on MOD23 before the move is no longer there.
        QVERIFY(shell.marked().isEmpty());
        QCOMPARE(shell.console.groups.SavedGroupTable.Count, shell.console.groups.GroupTable.Count);
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    // Not connected, Yes leads to the export, which replaces the chosen file without a
    // question; the gateway's groups file is never written.
    void saveWhileDisconnectedExports()
    {
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(2, {"MOD12"});
        QTemporaryDir folder;
        shell.nextFile = folder.filePath("mine.grp");
        // The file exists already and holds 500 other bytes. The size check below fails if they
        // are kept in front of or behind the new records.
        store(shell.nextFile, QByteArray(500, 'x'));
        shell.prompter.answer({Prompter::Yes});

        shell.click("cmdSaveGroups");
        QCOMPARE(shell.chosen, QList<bool>{true});
        // The one box is the question about exporting. No second box asks whether to replace the
        // file, and none reports an error.
        QCOMPARE(shell.prompter.boxes.size(), 1);
        QCOMPARE(contents(shell.nextFile).size(),
                 shell.console.groups.GroupTable.Count * MGroupTable::RecordSize);
        QVERIFY(contents(shell.nextFile).endsWith(record("GRP", "02", "GRP02", "Group 2", "")));
        QVERIFY(!QFileInfo::exists(QDir(AppPaths::programFolder()).filePath("Data/groups.grp")));
    }

    // Connected without a serial number: Yes sends "R_ESN" once, at once, and saves nothing.
    void saveWithoutSerialNumber_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Prompter::Yes);
        QTest::newRow("No") << int(Prompter::No);
    }

    void saveWithoutSerialNumber()
    {
        QFETCH(int, answer);
        Shell shell;
        shell.connect();
        // Cleared only after connecting, so the link is up while the number is missing. That is
        // the state in which the page can't tell which file to save to.
        shell.console.data.Gateway.ESN.clear();
        // Forgets the lines sent while connecting, so that what is received from here on comes
        // from the click.
        shell.gateway.clearReceived();
        shell.prompter.answer({Prompter::Button(answer)});

        shell.click("cmdSaveGroups");
        QCOMPARE(shell.prompter.boxes.size(), 1);
        const Box box = shell.prompter.boxes.first();
        QCOMPARE(box.text, QStringLiteral("Error gateway ESN number\r\nDo you want to get the "
                                          "right ESN numbet from the gateway now?"));
        QCOMPARE(box.title, Info);
        QCOMPARE(box.icon, Prompter::Icon::Information);
        QCOMPARE(box.buttons, int(Prompter::Yes | Prompter::No));
        if (answer == Prompter::Yes) {
            // The reply arrives later through the event loop, so this waits until the number has
            // been filled in before the sent lines are compared.
            QTRY_COMPARE(shell.console.data.Gateway.ESN, shell.gateway.serialNumber());
            QCOMPARE(shell.gateway.receivedLines(), QStringList{"R_ESN"});
        } else {
            QCOMPARE(shell.console.link.isConnected(), true);
            QVERIFY(shell.gateway.receivedLines().isEmpty());
        }
        // The path is built from the emulator's own serial number, so it can be checked even
        // though the console's number was cleared.
        QVERIFY(!QFileInfo::exists(shell.groupsFile()));
        QVERIFY(shell.chosen.isEmpty());
    }

    // An export read back by an import gives the exported groups; the import leaves the saved
    // table, which the operator's save makes the gateway's.
    void exportImportRoundTrip()
    {
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(3, {"MOD31", "MOD32"});
        // The name has blanks on both sides, to follow both of them through the file.
        shell.console.groups.RenameGroup("GRP03", "  night shift ");
        QTemporaryDir folder;
        shell.nextFile = folder.filePath("groups.grp");
        shell.click("cmdExportGroups");
        const ItemTable exported = shell.console.groups.GroupTable;

        shell.prompter.answer({Prompter::Ok});
        // Removes the groups from both tables, so the group seen after the import can have come
        // only from the file.
        shell.click("cmdResetTree");
        QVERIFY(shell.node("GRP03") == nullptr);
        shell.click("cmdImportGroups");
        QCOMPARE(shell.chosen, (QList<bool>{true, false}));
        QCOMPARE(shell.console.groups.GroupTable.Count, exported.Count);
        QCOMPARE(groupKeys(shell.console.groups.GroupTable), QStringList{"GRP03"});
        // Still empty after the reset: the import fills the working table alone.
        QCOMPARE(groupKeys(shell.console.groups.SavedGroupTable), QStringList{});
        // The fields of the file are filled with blanks, so a blank at the end of a name can't be
        // told from filling and is lost. The leading ones are kept.
        QCOMPARE(shell.node("GRP03")->text(0), QStringLiteral("  night shift"));
        QCOMPARE(keysUnder(shell.node("PRT03")), (QStringList{"MOD31", "MOD32"}));
        // The single box is the reset question; neither the export nor the import shows one when
        // it succeeds.
        QCOMPARE(shell.prompter.boxes.size(), 1);
    }

    // A cancelled dialog reads and writes nothing.
    void cancelledFileDialogs()
    {
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1);
        const QStringList shape = treeShape(shell.tree());
        // nextFile is still empty here, which is what a cancelled dialog returns. The page does
        // ask for a file both times, but must stop at the empty name.
        shell.click("cmdExportGroups");
        shell.click("cmdImportGroups");
        QCOMPARE(shell.chosen, (QList<bool>{true, false}));
        QCOMPARE(treeShape(shell.tree()), shape);
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    // An import that fails changes nothing and says so: the file is gone, or not a groups file.
    void failedImport_data()
    {
        QTest::addColumn<bool>("vanished");
        QTest::addColumn<QString>("told");
        QTest::newRow("vanished") << true << "Can't read the groups file ";
        QTest::newRow("random bytes") << false << "is not a groups file";
    }

    void failedImport()
    {
        QFETCH(bool, vanished);
        QFETCH(QString, told);
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1, {"MOD11"});
        // Adds group 2 to the working table without saving it. The tables now differ, so a failed
        // import that copied either one over the other would be noticed.
        shell.click("cmdCreateGroup");
        QTemporaryDir folder;
        shell.nextFile = folder.filePath("other.grp");
        if (!vanished) {
            // The length is exactly 20 records, so the file can be refused only for its contents.
            // The fixed seed gives the same bytes in each run.
            QByteArray noise(20 * MGroupTable::RecordSize, '\0');
            QRandomGenerator random(9);
            for (char &byte : noise)
                byte = char(random.bounded(256));
            store(shell.nextFile, noise);
        }
        const ItemTable working = shell.console.groups.GroupTable;
        const QStringList shape = treeShape(shell.tree());

        shell.click("cmdImportGroups");
        QCOMPARE(shell.prompter.boxes.size(), 1);
        const Box box = shell.prompter.boxes.first();
        QVERIFY2(box.text.contains(told), qPrintable(box.text));
        // The message about a missing file ends with its path, so here the whole text can be
        // compared. In that row the file was never created.
        if (vanished)
            QCOMPARE(box.text, told + shell.nextFile);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.icon, Prompter::Icon::Critical);
        QCOMPARE(groupKeys(shell.console.groups.GroupTable), groupKeys(working));
        QCOMPARE(groupKeys(shell.console.groups.SavedGroupTable), QStringList{"GRP01"});
        QCOMPARE(treeShape(shell.tree()), shape);
    }

    void expandAndCollapseAll()
    {
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1, {"MOD11"});
        for (int index : {0, 1}) {
            shell.click(QStringLiteral("cmdExpand%1").arg(index));
            int parents = 0;
            for (QTreeWidgetItemIterator it(shell.tree(index)); *it; ++it) {
                if ((*it)->childCount() > 0) {
                    ++parents;
                    QVERIFY((*it)->isExpanded());
                }
            }
            // The nodes with children are the group, its ports node, which holds MOD11, and the 32
            // ports with their SIMs: 1 + 1 + 32 = 34. Counting them shows that the loop really saw
            // the nodes it checks.
            QCOMPARE(parents, 1 + 1 + 32);
            shell.click(QStringLiteral("cmdCollapse%1").arg(index));
            // Goes over all nodes, not just the top ones, so a branch left open below a closed
            // parent is found as well.
            for (QTreeWidgetItemIterator it(shell.tree(index)); *it; ++it)
                QVERIFY(!(*it)->isExpanded());
        }
    }

    // The port list selects the port's node by its module type and shows it: on the main
    // page as a click, which reads a port the record does not hold yet; a "CDM" port is shown
    // without a read. On the groups page the node is only selected.
    void portListSelectsAndShows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("main, CDM") << 0 << "CDM"
                                   << "CDM23" << QStringList{};
        QTest::newRow("main, GSM not read") << 0 << "GSM"
                                            << "MOD23" << QStringList{"R_MOD23"};
        QTest::newRow("main, failed port") << 0 << "ERR"
                                           << "ERR23" << QStringList{};
        QTest::newRow("groups, GSM") << 1 << "GSM"
                                     << "MOD23" << QStringList{};
    }

    void portListSelectsAndShows()
    {
        QFETCH(int, index);
        QFETCH(QString, type);
        QFETCH(QString, node);
        QFETCH(QStringList, sent);
        Shell shell;
        shell.connect();
        // Set after connecting, so that it replaces the type the gateway reported, and before
        // addGroup(), which builds the trees from it. The row in the table keeps the key MOD23,
        // while the node's key begins with the port's type: CDM23 or ERR23.
        shell.console.data.Gateway.module(2, 3).ModuleType = type;
        shell.addGroup(5, {"MOD23"});
        shell.window->toolBar().button(index == 0 ? "main" : "groups")->trigger();
        // With all nodes closed, an open parent after the choice must have been opened by it.
        shell.tree(index)->collapseAll();
        // Drops the lines from connecting, so a read found below was caused by the choice in the
        // list.
        shell.gateway.clearReceived();

        auto *list =
            shell.window->findChild<QComboBox *>(QStringLiteral("cmbGRPSelectPort%1").arg(index));
        QCOMPARE(list->count(), 32);
        QCOMPARE(list->itemText(6), QStringLiteral("Port 7"));
        // Entries count from 0, so entry 6 is port 7: board 2, position 3, the port whose type was
        // set above.
        pick(list, 6);
        QTreeWidgetItem *shown = shell.node(node, index);
        QVERIFY(shown);
        QCOMPARE(shell.tree(index)->currentItem(), shown);
        QVERIFY(shown->isSelected());
        // A node at the top has no parent to open; one inside a group is visible only when its
        // parent is open.
        QVERIFY(shown->parent() == nullptr || shown->parent()->isExpanded());
        if (sent.isEmpty()) {
            // No read may even be waiting: the queue is empty and the loading bar was not brought
            // up. Looking at the lines received would not be enough, as a queued read might not
            // have been sent yet.
            QCOMPARE(shell.console.readQueue.Count, 0);
            QVERIFY(!shell.console.loadingBar.run().isVisible());
        } else {
            QTRY_COMPARE(shell.gateway.receivedLines(), sent);
        }
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    void screenshots()
    {
        Shell shell;
        shell.loadWithGsmPorts();
        shell.addGroup(1, {"MOD11", "MOD12"});
        shell.addGroup(2, {"MOD21"});
        shell.console.groups.RenameGroup("GRP02", "Night shift");
        // RenameGroup() was called on the table directly, so the trees are built again to show the
        // new caption.
        shell.window->BuildTreeGroups(true, 2);
        for (const char *key : {"GRP01", "PRT01", "GRP02", "PRT02"})
            shell.node(key)->setExpanded(true);
        shell.mark({"MOD13", "MOD14", "MOD22"});
        saveGrab(*shell.window, QStringLiteral("groups_page"));

        shell.window->toolBar().button("main")->trigger();
        // Entry 4 is port 5, MOD21, which is the member of group 2, so the picture shows the main
        // page with a port inside a group chosen.
        pick(shell.window->findChild<QComboBox *>("cmbGRPSelectPort0"), 4);
        saveGrab(*shell.window, QStringLiteral("main_page_port_list"));
    }
};

QTEST_MAIN(TstGroupsPage)
#include "tst_groupspage.moc"
