// The monitor under load: a full repaint after every cell and row changed, against a bare
// widget painting 62 filled rectangles; and an alarm flood of 5,000 lines a second for 10 s
// over loopback TCP, with the monitor shown and with no monitor, measuring the event-loop
// latency with a 10 ms probe, resident memory at 1 s and 10 s, and how long after the flood
// its last alarm shows.
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "ResidentMemory.h"
#include "link/Console.h"
#include "link/RealTimeUpdater.h"
#include "monitor/MonitorHost.h"
#include "monitor/PortCell.h"
#include "monitor/frmSimStatus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Runs = 50;

class BareCells : public QWidget
{
public:
    BareCells() { resize(920, 669); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int cell = 0; cell < 32; ++cell)
            painter.fillRect(26 + cell % 4 * 222, 69 + cell / 4 * 75, 217, 70,
                             QColor(144, 239, 186));
        for (int row = 0; row < 30; ++row)
            painter.fillRect(8, 95 + row * 16, 100, 15, QColor(199, 255, 204));
    }
};

double repaintMs(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < Runs; ++run)
        widget.render(&image);
    return double(timer.nsecsElapsed()) / 1e6 / Runs;
}

void changeEverything(frmSimStatus &monitor, int round)
{
    for (int port = 1; port <= 32; ++port) {
        const QString board = QString::number((port - 1) / 4 + 1);
        const QString position = QString::number((port - 1) % 4 + 1);
        monitor.UpdateSimStatus("ALR", {board, position, "1", round % 2 ? "4" : "23", "00001:00"});
        monitor.UpdateSimStatus("ALR", {board, position, "1", "25", QString::number(round % 31)});
    }
    for (int channel = 1; channel <= 30; ++channel)
        monitor.UpdateSimStatus("BCH", {QString::number(channel), QString::number(round % 2)});
}

void flood(bool withMonitor)
{
    GatewayEmulator gateway;
    Console console;
    RealTimeUpdater live(console);
    std::unique_ptr<MonitorHost> host;
    if (withMonitor) {
        host = std::make_unique<MonitorHost>(console);
        host->show();
    }
    if (!connectToEmulator(console.link, gateway)) {
        std::printf("no link\n");
        return;
    }
    std::vector<qint64> lateness;
    QElapsedTimer since;
    since.start();
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = since.elapsed();
        lateness.push_back(std::max<qint64>(0, now - last - 10));
        last = now;
    });
    probe.start(10);
    gateway.monitor().startAlarms(5000);
    QTest::qWait(1000);
    const long rssAt1 = residentKiB();
    QTest::qWait(9000);
    const long rssAt10 = residentKiB();
    gateway.monitor().stopAlarms();
    probe.stop();
    QElapsedTimer drain;
    drain.start();
    gateway.sendLine(QStringLiteral("I_ALR841,6,777"));
    const bool shown =
        !withMonitor ||
        QTest::qWaitFor(
            [&] { return host->instance().cell(32)->lblMsg->text() == u"DISCONNECTED MS (777)"; },
            60000);
    if (!shown)
        std::printf("the last alarm never showed\n");
    const qint64 drained = drain.elapsed();
    std::sort(lateness.begin(), lateness.end());
    const qint64 p99 = lateness.empty() ? 0 : lateness[lateness.size() * 99 / 100];
    std::printf("%-12s alarms %lld  latency max %lld ms, p99 %lld ms  rss %ld KiB at 1 s, %ld KiB "
                "at 10 s  last alarm shown after %lld ms\n",
                withMonitor ? "monitor" : "no monitor", gateway.monitor().alarmsSent(),
                lateness.empty() ? 0 : lateness.back(), p99, rssAt1, rssAt10,
                withMonitor ? drained : 0);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        Console console;
        frmSimStatus monitor(console);
        BareCells bare;
        changeEverything(monitor, 1);
        std::printf("full repaint: monitor %.2f ms, bare widget with 62 rectangles %.2f ms\n",
                    (changeEverything(monitor, 2), repaintMs(monitor)), repaintMs(bare));
    }
    flood(false);
    flood(true);
    return 0;
}
