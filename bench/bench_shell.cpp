// The main window's recurring work, timed on the real window (offscreen unless a display
// is given): one second of the gateway clock, the tree rebuild after a presence answer
// with 32 GSM ports, 128 SIMs and 32 groups, and the fill at the end of a SIM read.
#include "controls/common/BarMode.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

// Average milliseconds of one call over `runs` calls.
double timeOf(int runs, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e6 / runs;
}

// One group per port: 32 groups of one GSM member each, written as the gateway's groups file.
void writeGroups(MGroupTable &groups)
{
    groups.BuildDefaultTable();
    QList<ItemRec> rows;
    for (int n = 1; n <= 32; ++n) {
        ItemRec group;
        group.Kind = QStringLiteral("GRP");
        group.GroupNo = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        group.Key = QStringLiteral("GRP") + group.GroupNo;
        group.Text = QStringLiteral("Group %1").arg(n);
        rows.append(group);
    }
    int group = 0;
    for (ItemRec row : groups.GroupTable.Items) {
        if (row.Key.startsWith(u"MOD"))
            row.Parent = QStringLiteral("PRT%1").arg(++group, 2, 10, QLatin1Char('0'));
        rows.append(row);
    }
    groups.GroupTable.Items = rows;
    groups.GroupTable.Count = int(rows.size());
    groups.SaveGroups(QString());
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oskenar"));

    Console console;
    FrmPRIGroups window(console);
    // Timed as the operator has it: with the start-up's steps after the first paint done.
    QEventLoop startUp;
    QObject::connect(&window, &FrmPRIGroups::startedUp, &startUp, &QEventLoop::quit);
    window.Form_Load();
    startUp.exec();
    const QString presence = QStringLiteral("A_PPR") + QString(32, u'1');
    console.link.AnalyzeCmd(QStringLiteral("A_ESNBENCH01"), false);
    console.link.AnalyzeCmd(presence, false);
    writeGroups(console.groups);

    console.systemClock->setClockCaptions({QStringLiteral("12"), QStringLiteral("59"),
                                           QStringLiteral("59"), QStringLiteral("19/12/26")});
    const double tick = timeOf(1000, [&] { window.connection().ClockUpdate(); });
    const double rebuild = timeOf(50, [&] { console.link.AnalyzeCmd(presence, false); });
    const int nodes = window.tvGroups(1)->topLevelItemCount();

    console.link.AnalyzeCmd(QStringLiteral("A_SIM111,0123456,,,1,200,,0,15,0,0,00005923,127"),
                            false);
    console.readQueue.fill({{QStringLiteral("R_SIM111"), QStringLiteral("Port 1")}});
    const double fill = timeOf(200, [&] { console.readPump.onBarEnd(BarMode::Read); });

    std::printf("clock tick:               %.3f ms\n", tick);
    std::printf("tree rebuild after A_PPR: %.3f ms (groups tree: %d top-level nodes)\n", rebuild,
                nodes);
    std::printf("page fill after a read:   %.3f ms\n", fill);
    return 0;
}
