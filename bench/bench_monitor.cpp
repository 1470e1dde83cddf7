// The monitor under load. A full repaint after every cell and row changed, against one widget
// that paints the same scene with one painter and nothing cached; and an alarm flood of 5,000
// lines a second from the emulator on a thread of its own, taken in turns with the monitor
// hidden and shown: the lateness of a 10 ms timer, resident memory at 1 s and at the end, and
// how long after the flood its last alarm shows. Medians of the runs, with the load average
// before and after.
#include "EmulatorThread.h"
#include "OnePainterMonitor.h"
#include "ResidentMemory.h"
#include "TimedRuns.h"
#include "link/CSpooling.h"
#include "link/Console.h"
#include "link/RealTimeUpdater.h"
#include "monitor/BChannelPanel.h"
#include "monitor/MonitorHost.h"
#include "monitor/PortCell.h"
#include "monitor/frmSimStatus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Odd run counts give the median a true middle value: of 101 sorted values, index 50 has 50 on
// either side.
constexpr int PaintRuns = 101;
constexpr int FloodRuns = 11;
constexpr int FloodMs = 10000;
constexpr int FirstRssMs = 1000;
constexpr int AlarmsPerSecond = 5000;
constexpr int ProbeMs = 10;
// The digits 8, 4 and 1 are board, position and a third field. Board 8, position 4 is port (8 - 1)
// * 4 + 4 = 32, the cell that flood() watches, and 777 must match the number in the text below.
const QString LastAlarm = QStringLiteral("I_ALR841,6,777");
const QString LastAlarmShown = QStringLiteral("DISCONNECTED MS (777)");

QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray("unknown");
}

// Takes its own copy, so sorting leaves the caller's order alone; floodRace() still needs its runs
// in order. The list must hold at least one value, and an even count gives the upper of the two
// middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Gives the cells and channels values that differ from those of the round before, provided that
// rounds are passed in sequence. Ports count through four positions a board, so port 7 is board 2,
// position 3.
void changeEverything(frmSimStatus &monitor, int round)
{
    for (int port = 1; port <= 32; ++port) {
        const QString board = QString::number((port - 1) / 4 + 1);
        const QString position = QString::number((port - 1) % 4 + 1);
        monitor.UpdateSimStatus("ALR", {board, position, "1", round % 2 ? "4" : "23", "00001:00"});
        // The number cycles through 0 to 30, so two successive rounds never send the same one.
        monitor.UpdateSimStatus("ALR", {board, position, "1", "25", QString::number(round % 31)});
    }
    for (int channel = 1; channel <= 30; ++channel)
        monitor.UpdateSimStatus("BCH", {QString::number(channel), QString::number(round % 2)});
}

void paintRace()
{
    Console console;
    frmSimStatus monitor(console);
    monitor.bchPanel()->cmdOpenWindow->click();
    changeEverything(monitor, 1);
    changeEverything(monitor, 2);
    OnePainterMonitor peer(monitor);
    // Made after the click above, so that it has the window's size with the panel opened.
    QImage image(monitor.size(), QImage::Format_ARGB32_Premultiplied);
    // In turns, so that a busy machine slows both alike.
    std::vector<double> shown, bare;
    for (int run = 0; run < PaintRuns; ++run) {
        // Rounds 1 and 2 are used up above, so the count goes on from 3 and the odd and even
        // values keep alternating. The change stays outside both timings; only the painting is
        // measured.
        changeEverything(monitor, run + 3);
        shown.push_back(timedRuns(1, [&] { monitor.render(&image); }).median);
        bare.push_back(timedRuns(1, [&] { peer.render(&image); }).median);
    }
    std::printf("full repaint, median of %d: monitor %.2f ms, one painter with %d items %.2f ms: "
                "%.2fx\n",
                PaintRuns, median(shown), peer.items(), median(bare), median(shown) / median(bare));
}

struct Flood
{
    double p99 = 0;
    double worst = 0;
    long rssFirst = 0;
    long rssLast = 0;
    double drainMs = 0;
    long long alarms = 0;
};

// The lateness of each tick of a 10 ms timer while the work runs, in milliseconds.
std::vector<double> lateness(const std::function<void()> &work)
{
    std::vector<double> late;
    QElapsedTimer since;
    since.start();
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    // Lateness is counted from the tick before, not from a fixed schedule, so one delay isn't
    // charged to later ticks. A tick 14 ms after the last is 4 ms late; one after 8 ms counts as
    // 0.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = since.nsecsElapsed();
        late.push_back(std::max(0.0, double(now - last) / 1e6 - ProbeMs));
        last = now;
    });
    probe.start(ProbeMs);
    // The work has to keep this thread's event loop running, as QTest::qWait does, or the probe
    // can't tick.
    work();
    // Sorted so that the caller can read a percentile by index and the worst from the end.
    std::sort(late.begin(), late.end());
    return late;
}

// One complete run with a fresh emulator, console and monitor, so nothing carries over from the
// run before. The emulator is declared first and so is destroyed last, after the console that
// connects to it.
Flood flood(bool shown)
{
    EmulatorThread emulator;
    Console console;
    RealTimeUpdater live(console);
    MonitorHost host(console);
    frmSimStatus &monitor = host.instance();
    if (shown)
        host.show();
    console.link.InitNET(QStringLiteral("127.0.0.1"), QString::number(emulator.port()));
    console.link.FillBuffer();
    // qWaitFor handles events while it waits, which lets the connection come up, and gives up
    // after 5 seconds by default.
    if (!QTest::qWaitFor([&] { return console.link.isConnected(); }))
        std::printf("no link\n");
    Flood result;
    const std::vector<double> late = lateness([&] {
        emulator.with(
            [](GatewayEmulator &gateway) { gateway.monitor().startAlarms(AlarmsPerSecond); });
        QTest::qWait(FirstRssMs);
        result.rssFirst = residentKiB();
        // Waits out the rest of the flood: 1000 ms have passed, so 9000 ms remain and the second
        // reading falls at about 10 s.
        QTest::qWait(FloodMs - FirstRssMs);
        result.rssLast = residentKiB();
        emulator.with([&result](GatewayEmulator &gateway) {
            gateway.monitor().stopAlarms();
            result.alarms = gateway.monitor().alarmsSent();
        });
    });
    // With 1000 ticks this is index 990, so 9 ticks were later. The index stays below the size for
    // any list that isn't empty.
    result.p99 = late.empty() ? 0 : late[late.size() * 99 / 100];
    result.worst = late.empty() ? 0 : late.back();
    QElapsedTimer drain;
    drain.start();
    emulator.with([](GatewayEmulator &gateway) { gateway.sendLine(LastAlarm); });
    // Checks the label's text, not what is painted, so the same test serves hidden and shown runs.
    // The time includes whatever the console still has to work through from the flood.
    if (!QTest::qWaitFor([&] { return monitor.cell(32)->lblMsg->text() == LastAlarmShown; }, 60000))
        std::printf("the last alarm never showed\n");
    result.drainMs = double(drain.nsecsElapsed()) / 1e6;
    return result;
}

struct FloodMedians
{
    double p99 = 0;
    double worst = 0;
};

// Needs at least one run. Each column gets its own median, so the figures on a line may come from
// different runs; the alarm count is simply that of the last run.
FloodMedians printFlood(const char *name, const std::vector<Flood> &runs)
{
    std::vector<double> p99, worst, first, last, drain;
    for (const Flood &run : runs) {
        p99.push_back(run.p99);
        worst.push_back(run.worst);
        first.push_back(double(run.rssFirst));
        last.push_back(double(run.rssLast));
        drain.push_back(run.drainMs);
    }
    std::printf("%-15s p99 %6.2f ms, worst %6.2f ms, rss %.0f KiB at 1 s, %.0f KiB at %d s, "
                "last alarm shown after %.2f ms, %lld alarms in the last run\n",
                name, median(p99), median(worst), median(first), median(last), FloodMs / 1000,
                median(drain), runs.back().alarms);
    return {median(p99), median(worst)};
}

void floodRace()
{
    std::vector<Flood> hidden, shown;
    for (int run = 0; run < FloodRuns; ++run) {
        hidden.push_back(flood(false));
        shown.push_back(flood(true));
        std::printf("run %2d: hidden p99 %.2f worst %.2f, shown p99 %.2f worst %.2f ms\n", run + 1,
                    hidden.back().p99, hidden.back().worst, shown.back().p99, shown.back().worst);
        // A pair of runs takes over 20 seconds, and output to a pipe or file would otherwise sit
        // in the buffer.
        std::fflush(stdout);
    }
    std::printf("alarm flood of %d lines/s for %d s, medians of %d runs each:\n", AlarmsPerSecond,
                FloodMs / 1000, FloodRuns);
    const FloodMedians hiddenMedians = printFlood("monitor hidden", hidden);
    const FloodMedians shownMedians = printFlood("monitor shown", shown);
    std::printf("shown / hidden, of the medians: p99 %.2fx, worst %.2fx\n",
                shownMedians.p99 / hiddenMedians.p99, shownMedians.worst / hiddenMedians.worst);
    // Run n hidden and run n shown were taken one after the other, so their ratio cancels slow
    // changes in the machine's load, which a ratio of the overall medians does not.
    std::vector<double> p99Ratio, worstRatio;
    for (int run = 0; run < FloodRuns; ++run) {
        // The floor of 0.01 ms avoids dividing by zero when no tick was late: 0.5 ms shown against
        // 0 hidden gives 50.
        p99Ratio.push_back(shown[run].p99 / std::max(hidden[run].p99, 0.01));
        worstRatio.push_back(shown[run].worst / std::max(hidden[run].worst, 0.01));
    }
    std::printf("shown / hidden, median of each run's ratio: p99 %.2fx, worst %.2fx\n",
                median(p99Ratio), median(worstRatio));
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared before the application, so the folder is removed only after the application is
    // gone. Both variables must be set before QApplication is constructed, as it picks its
    // platform then.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken out the options it knows, such as -platform; mid(1) drops the
    // program name. With no words left, both parts run.
    const QStringList parts = app.arguments().mid(1);
    std::printf("load average %s\n", loadAverage().constData());
    if (parts.isEmpty() || parts.contains(QStringLiteral("paint")))
        paintRace();
    if (parts.isEmpty() || parts.contains(QStringLiteral("flood")))
        floodRace();
    std::printf("load average %s\n", loadAverage().constData());
    return 0;
}
