// The groups, timed: the write queue of a group of all 32 ports filled from the port page and
// from SIM slot 1, and 32 GSM ports dropped one by one into a group of the groups tree of a
// table with 32 groups, 32 ports and 128 SIMs (each drop moves the node, counts the group's
// ports again and stores the move).
#include "GroupRows.h"
#include "TimedRuns.h"
#include "controls/common/GroupTreeView.h"
#include "mainwin/GroupsTreeEvents.h"
#include "model/GroupSelectionWriter.h"
#include "model/MGroupData.h"
#include "model/MGroupTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Used for the two queue fills; the drops count their own 20 rounds.
constexpr int Rounds = 200;

double medianMs(int rounds, const std::function<void()> &work)
{
    return timedRuns(rounds, work).median;
}

// Pads with a zero to two digits, as the group keys need: 5 becomes "05" and 32 stays "32".
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// 32 groups; every port (with its four SIMs) in group 1 when inGroup, else in none.
void fill(MGroupTable &groups, bool inGroup)
{
    // The table is rebuilt from nothing, so fill can be called again whatever the last run left in
    // it. It ends with 32 + 32 + 128 = 192 rows.
    ItemTable &table = groups.GroupTable;
    table.Items.clear();
    for (int g = 1; g <= 32; ++g)
        table.Items << row("GRP", two(g), "GRP" + two(g), "Group " + QString::number(g), {});
    for (int board = 1; board <= 8; ++board) {
        for (int position = 1; position <= 4; ++position) {
            // Board 3, position 2 gives the port MOD32 and its SIMs SIM321 to SIM324, each of
            // which names MOD32 as its parent. Only the port row changes with inGroup; its SIMs
            // follow through that parent.
            const QString digits = QString::number(board) + QString::number(position);
            table.Items << row("GSM", "  ", "MOD" + digits, "Port", inGroup ? "PRT01" : "");
            for (int slot = 1; slot <= 4; ++slot)
                table.Items << row("SIM", "  ", "SIM" + digits + QString::number(slot), "SIM",
                                   "MOD" + digits);
        }
    }
    // Count is kept apart from the list and has to be set by hand after the rows are added. The
    // saved table is then made equal to the working one.
    table.Count = int(table.Items.size());
    groups.SavedGroupTable = table;
}

void benchFill(MGroupData &data, MGroupTable &groups)
{
    fill(groups, true);
    PortCommandBuilder::Inputs page{{}, "1", "3", "3", "4", "20", "30", "1", "1.5"};
    ItemTable queue;
    // The key is made anew in each round, so nothing a call might do to it can reach the next. The
    // queue is shared by all rounds and by the SIM test below; the count printed is what it holds
    // after the last round.
    const double ports = medianMs(Rounds, [&] {
        QString key = QStringLiteral("MDD01");
        GroupSelectionWriter::WritePortSelection(key, queue, groups, page, PortPanelValues(),
                                                 data.Gateway);
    });
    std::printf("port page to a group of 32 ports: %d commands, median %.3f ms (limit 5 ms)\n",
                queue.Count, ports);
    SimPanelValues panel;
    panel.bcchTimer = QStringLiteral("0");
    panel.bcchNetId = QStringLiteral("0");
    const double sims = medianMs(Rounds, [&] {
        QString key = QStringLiteral("SMM011");
        GroupSelectionWriter::WriteSimSelection(key, queue, groups, "1", "120", "0", panel);
    });
    std::printf("SIM slot 1 to a group of 32 ports: %d commands, median %.3f ms (limit 5 ms)\n",
                queue.Count, sims);
}

void benchDrops(MGroupTable &groups)
{
    QTreeWidget tree;
    tree.resize(320, 700);
    tree.show();
    GroupsTreeEvents events(tree, groups, {}, nullptr);
    std::vector<double> ms;
    for (int round = 0; round < 20; ++round) {
        // Each round ends with all the ports in group 5, so the table and the tree are set back
        // first; otherwise later rounds would drop ports that are already there.
        fill(groups, false);
        GroupTreeView(&tree, true).apply(groups.BuildTreeNodes(true));
        tree.expandAll();
        GroupTreeView view(&tree);
        for (int port = 0; port < 32; ++port) {
            // Counts through the 8 boards of 4 positions: port 0 is MOD11, port 6 is MOD23 and
            // port 31 is MOD84.
            const QString key = QStringLiteral("MOD%1%2").arg(port / 4 + 1).arg(port % 4 + 1);
            QElapsedTimer timer;
            timer.start();
            events.dropNode(key, view.item(QStringLiteral("GRP05")));
            // Inside the timed part, so that the repainting and other events a drop leaves pending
            // count towards its time.
            QApplication::processEvents();
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        // The node's own text proves that all 32 drops landed. A miss is only printed; the timings
        // go on.
        if (view.item(QStringLiteral("PRT05"))->text(0) != QLatin1String("Ports(32)"))
            std::printf("the drops missed: %s\n", qPrintable(view.item("PRT05")->text(0)));
    }
    // Sorted for the figures below: of the 20 x 32 = 640 samples the median is the one at index
    // 320, and the last is the slowest.
    std::sort(ms.begin(), ms.end());
    std::printf("drop of a GSM port into a group, 32 ports x 20 rounds: median %.3f ms, "
                "worst %.3f ms (limit 20 ms each)\n",
                ms[ms.size() / 2], ms.back());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MGroupData data;
    // Matches the GSM rows that fill writes, and is set before the table is built on this data.
    for (ModuleRec &module : data.Gateway.Module)
        module.ModuleType = QStringLiteral("GSM");
    MGroupTable groups(data);
    benchFill(data, groups);
    benchDrops(groups);
    return 0;
}
