// The port frame of the main page, timed on the real frame (offscreen unless a display is
// given): showing a port of either module maker, a CDMA port and a port group from the record,
// and building the port write from what it shows. Each figure is the median and the worst of
// many runs, in milliseconds.
#include "TimedRuns.h"
#include "link/Console.h"
#include "mainwin/pages/PortPanel.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 2000;

void report(const char *what, const std::function<void()> &work)
{
    const RunTimes times = timedRuns(Runs, work);
    std::printf("%-34s median %.4f ms, worst %.4f ms (limit 5 ms)\n", what, times.median,
                times.worst);
}

void fillRecord(GatewayData &data)
{
    for (int board = 1; board <= GatewayData::Boards; ++board) {
        for (int position = 1; position <= GatewayData::Positions; ++position) {
            ModuleRec &rec = data.module(board, position);
            rec = {position == 2 ? "1" : "0",
                   position == 3 ? "CDM" : "GSM",
                   "0521234567",
                   "",
                   "010",
                   "2",
                   "4",
                   "4",
                   "20",
                   "30",
                   "1",
                   "1.5",
                   "5"};
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Console console;
    fillRecord(console.data.Gateway);
    PortPanel panel(console, nullptr);
    panel.resize(900, 640);
    panel.show();
    const auto shown = [&panel](const QString &kind, const QList<int> &andx) {
        return [&panel, kind, andx] {
            panel.commonStart();
            if (kind == u"MDD")
                panel.showGroup(andx);
            else
                panel.showPort(kind, andx);
        };
    };
    report("ShowData, WaveCom port", shown(QStringLiteral("MOD"), {1, 1}));
    report("ShowData, Siemens port", shown(QStringLiteral("MOD"), {1, 2}));
    report("ShowData, CDMA port", shown(QStringLiteral("CDM"), {1, 3}));
    report("ShowData, port group", shown(QStringLiteral("MDD"), {0, 3}));
    for (const auto &[kind, andx] : {std::pair{QStringLiteral("MOD"), QList<int>{1, 1}},
                                     std::pair{QStringLiteral("MOD"), QList<int>{1, 2}},
                                     std::pair{QStringLiteral("CDM"), QList<int>{1, 3}}}) {
        shown(kind, andx)();
        const QByteArray what =
            "WriteMod from the panel, " + kind.toLatin1() + " " + QByteArray::number(andx[1]);
        report(what.constData(), [&] {
            PortCommandBuilder::WriteMod(panel.inputs(), true, kind == u"CDM", panel.values(),
                                         console.data.Gateway);
        });
    }
    return 0;
}
