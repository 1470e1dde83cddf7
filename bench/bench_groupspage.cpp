// The groups page on the real main window, offscreen, with a table of 32 groups, 32 GSM ports
// and 128 SIMs, connected to an emulated gateway over loopback TCP: "Select all ports", Move To
// Group of 32 marked ports, Delete of a group of 32, Refresh, and Save with its reload and
// rebuild of both trees, each against 20 ms; Save beside a bare QSaveFile write of the same
// records; and the resident memory over 1,000 rounds of create, move, delete and refresh.
#include "GatewayEmulator.h"
#include "ResidentMemory.h"
#include "TimedRuns.h"
#include "controls/common/GroupTreeView.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmSelectGroup.h"
#include "mainwin/pages/GroupsPage.h"
#include "model/AppPaths.h"
#include "model/MGroupTable.h"
#include "model/XmlSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs behind each median; the memory test uses MemoryRounds instead.
constexpr int Rounds = 50;
constexpr int MemoryRounds = 1000;
constexpr double LimitMs = 20.0;

// Takes prepare first, in the order things happen, while timedRuns wants it last. Work that uses
// up its starting state, such as a delete, needs a prepare that restores it.
double medianMs(const std::function<void()> &prepare, const std::function<void()> &work)
{
    return timedRuns(Rounds, work, prepare).median;
}

QString two(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// Holds the whole set-up for the timings and the memory test. Member order matters: members are
// destroyed in reverse, so the window goes before the console it refers to, and the console before
// the gateway and the prompter attached to it. page points into the window and is not owned here.
struct Bench
{
    Bench()
    {
        // Listening comes first because the port written to the settings below is known only then.
        // The settings in turn are written before Form_Load, after which the connection is
        // awaited.
        gateway.listen();
        XmlSettings settings;
        settings.Open(AppPaths::settingsFile());
        settings.WriteValue("IPConfig", "Auto", "1");
        settings.WriteValue("IPConfig", "LastCon", "1");
        settings.WriteValue("IPConfig", "IP", "127.0.0.1");
        settings.WriteValue("IPConfig", "NetPort", QString::number(gateway.serverPort()));
        console.prompter.attach(yes);
        console.strip.run().setTimeOut(30, 30);
        window.Form_Load();
        // Runs the event loop until the panel shows the connected text, whose trailing spaces are
        // part of the comparison, or 20 s have passed. A timeout is only reported; the run goes
        // on.
        const bool connected = QTest::qWaitFor(
            [this] { return console.strip.run().panelText("connect") == "Connected        "; },
            20000);
        if (!connected)
            std::printf("the emulated gateway did not connect\n");
        window.ucToolBar_BtnClick("groups");
        // The cast is unchecked, so the frame at this index has to be a GroupsPage.
        page = static_cast<GroupsPage *>(window.framMenu(FrmPRIGroups::Groups));
    }

    // 32 groups, the ports in none of them (or all in group 1).
    void fill(bool inGroupOne)
    {
        // Adds to the table without clearing it, so callers run BuildDefaultTable first; a second
        // fill on the same table would put the 32 groups in twice.
        ItemTable &table = console.groups.GroupTable;
        for (int g = 1; g <= 32; ++g) {
            ItemRec group;
            group.Kind = "GRP";
            group.GroupNo = two(g);
            group.Key = "GRP" + two(g);
            group.Text = "Group " + QString::number(g);
            // Group 1 goes to index 0 and group 32 to index 31, which pushes the rows already
            // there behind them in their old order.
            table.Items.insert(g - 1, group);
        }
        for (ItemRec &rec : table.Items) {
            if (rec.Kind == u"GSM")
                rec.Parent = inGroupOne ? "PRT01" : "";
        }
        // Count, the saved copy and the tree are all taken from the finished rows, so this comes
        // after the last change to them.
        table.Count = int(table.Items.size());
        console.groups.SavedGroupTable = table;
        window.BuildTreeGroups(true, 1);
    }

    void defaultTable()
    {
        console.groups.BuildDefaultTable();
        fill(false);
    }

    // Answers the group picker ahead of time. The zero timer fires at the next turn of the event
    // loop, which should be the one running while the picker is open. Call it last before
    // cmdMoveToGroup_Click: if events ran in between, OK would be clicked too early. The key is
    // captured by value because this call has returned by then.
    void pickGroup(const QString &key)
    {
        QTimer::singleShot(0, &window, [this, key] {
            frmSelectGroup &picker = frmSelectGroup::instance(console.groups, page);
            QTreeWidget *list = picker.groupList();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                // If no row carries the key, the current row stays as it was and OK is clicked all
                // the same.
                if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
                    list->setCurrentItem(list->topLevelItem(i));
            }
            picker.findChild<QPushButton *>("cmdOK")->click();
        });
    }

    void selectKey(const QString &key)
    {
        // The node is looked up by key on every call, since rebuilding the tree replaces its
        // items. The key must be in the tree, as the result is used untested.
        QTreeWidgetItem *node = GroupTreeView(window.tvGroups(1)).item(key);
        window.tvGroups(1)->setCurrentItem(node);
        node->setSelected(true);
    }

    // Yes to the delete question, silently.
    struct : Prompter
    {
        // Answers every question with its default button, not just the one about deleting.
        Button ask(const QString &, const QString &, Icon, int, Button defaultButton) override
        {
            return defaultButton;
        }
    } yes;
    GatewayEmulator gateway;
    Console console;
    FrmPRIGroups window{console};
    GroupsPage *page = nullptr;
};

// The median has to be below the limit; exactly 20 ms counts as over. The verdict is only printed
// and does not change the exit code.
void report(const char *what, double ms)
{
    std::printf("%-44s %7.3f ms  %s\n", what, ms, ms < LimitMs ? "under 20 ms" : "OVER 20 ms");
}

// The bytes of the groups file, written in one piece.
double bareSaveMs(const QString &path, const QByteArray &records)
{
    return medianMs([] {},
                    [&] {
                        // QSaveFile writes to a temporary file and puts it in place of the target
                        // at commit, so the bare write also pays for a safe replacement, not just
                        // for the bytes.
                        QSaveFile file(path);
                        file.open(QIODevice::WriteOnly);
                        file.write(records);
                        file.commit();
                    });
}

void timings(Bench &bench)
{
    GroupsPage &page = *bench.page;
    report("Select all ports",
           medianMs([&] { bench.defaultTable(); }, [&] { page.ucLinkSelectPorts_Click(0); }));
    report("Move To Group, 32 marked ports", medianMs(
                                                 [&] {
                                                     // The order counts: defaultTable rebuilds the tree,
                                                     // so the ports and the group are selected after it,
                                                     // and pickGroup comes last because its timer must
                                                     // still be pending when the move starts.
                                                     bench.defaultTable();
                                                     page.ucLinkSelectPorts_Click(0);
                                                     bench.selectKey("GRP05");
                                                     bench.pickGroup("GRP05");
                                                 },
                                                 [&] { page.cmdMoveToGroup_Click(); }));
    report("Delete a group of 32 ports", medianMs(
                                             [&] {
                                                 bench.console.groups.BuildDefaultTable();
                                                 // fill is called directly here because defaultTable
                                                 // would leave the ports in no group. Each run
                                                 // deletes the group, so table and tree are made
                                                 // again every time.
                                                 bench.fill(true);
                                                 bench.selectKey("GRP01");
                                             },
                                             [&] { page.cmdDeleteGroup_Click(); }));
    report("Refresh",
           medianMs([&] { bench.defaultTable(); }, [&] { page.cmdRefreshTree_Click(); }));
    bench.defaultTable();
    // Needs no prepare: every run saves the same table. It also leaves on disk the groups file
    // that is read just below.
    const double save = medianMs([] {}, [&] { page.cmdSaveGroups_Click(); });
    report("Save, reload and rebuild both trees", save);
    QTemporaryDir folder;
    QFile saved(bench.console.groups.DefaultGroupsFile());
    saved.open(QIODevice::ReadOnly);
    // The peer writes the very bytes the page has just saved, so both sides handle the same amount
    // of data.
    const double bare = bareSaveMs(folder.filePath("bare.grp"), saved.readAll());
    // SaveGroups by itself, without the page's reload and tree rebuild, so that it can be set
    // against the bare write: 0.6 ms beside 0.4 ms would print 1.50 times.
    const double saveOnly = medianMs([] {}, [&] { bench.console.groups.SaveGroups(QString()); });
    std::printf("SaveGroups %.3f ms beside a bare QSaveFile of the same %lld records %.3f ms: "
                "%.2f times\n",
                saveOnly, qsizetype(bench.console.groups.GroupTable.Items.size()), bare,
                saveOnly / bare);
}

// clearPixmapCache: each round ends with an empty QPixmapCache, which otherwise keeps the
// pictures of the nodes painted, up to its limit.
void memory(Bench &bench, bool clearPixmapCache)
{
    GroupsPage &page = *bench.page;
    bench.defaultTable();
    // 32 groups saved: group 1 goes, comes back, gets every port, and Refresh undoes it all.
    const auto round = [&] {
        bench.selectKey("GRP01");
        page.cmdDeleteGroup_Click();
        page.cmdCreateGroup_Click();
        page.ucLinkSelectPorts_Click(0);
        // Selected again because the group's earlier node went with the delete.
        bench.selectKey("GRP01");
        bench.pickGroup("GRP01");
        page.cmdMoveToGroup_Click();
        page.cmdRefreshTree_Click();
        if (clearPixmapCache)
            QPixmapCache::clear();
        // What the operator's event loop does between two clicks: the closed caption editors go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Warm-up rounds, left out of the figures, let the caches and the heap grow to their working
    // size first. Over the 1,000 counted rounds the limit of 1024 KiB allows about 1 KiB a round.
    for (int i = 0; i < 100; ++i)
        round();
    const long before = residentKiB();
    for (int i = 0; i < MemoryRounds; ++i)
        round();
    const long after = residentKiB();
    std::printf("resident memory over %d rounds of delete, create, move, refresh%s: %ld KiB -> "
                "%ld KiB (%+ld KiB, limit 1024; pixmap cache limit %d KiB)\n",
                MemoryRounds, clearPixmapCache ? " (pixmap cache emptied)" : "", before, after,
                after - before, QPixmapCache::cacheLimit());
}

} // namespace

int main(int argc, char **argv)
{
    // Qt takes its data and config folders from these variables on Linux, so they are set before
    // any path is asked for and the run stays out of the user's own files. The folder is declared
    // first and so is removed last, after the window and the application are gone.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    // Only a default: a platform chosen in the environment is kept, so the run can also be watched
    // on a screen. It has to be set before QApplication, which reads it when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("Oskenar");
    AppPaths::dataFolder();
    Bench bench;
    timings(bench);
    // Both runs share the bench and the process. Each warms up and takes its own starting figure,
    // so the second is not charged with what the first left behind.
    memory(bench, false);
    memory(bench, true);
    return 0;
}
