// The statistics window, timed offscreen: a day of 128 SIMs with 4 intervals each painted by the
// chart beside a bare QWidget painting the same 512 lines; "Get Data" for 128 SIMs over a pty to
// an emulated gateway that answers at once, against the wire time at 115200 baud plus 10 ms per
// request; and the resident memory over 100 openings and closings of the window.
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "TimedRuns.h"
#include "cdr/SimChart.h"
#include "cdr/SimChartModel.h"
#include "cdr/frmStatics.h"
#include "link/Console.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each painter is timed over this many runs and its median reported, so a few slow paints do not
// move the figure.
constexpr int Paints = 200;
// At 115200 baud a byte takes ten bits on the wire, counting its start and stop bits: 115200 / 10
// = 11520.
constexpr double BytesPerSecond = 11520.0;
constexpr double PerRequestMs = 10.0;

// Starts with a comma because it follows the key directly. Its length also enters the time budget
// in readFigures.
const QString Answer =
    QStringLiteral(",0501,,,1,200,,0,15,0,0,30081517,2,00000000,0,00000000,0,00000000,0,0");

double medianMs(const std::function<void()> &work)
{
    return timedRuns(Paints, work).median;
}

// Gives each SIM intervals that do not touch, from 00:15 to 04:45 for k = 0 up to 18:15 to 22:45
// for k = 3, with every day filled in.
void fullRecord(GatewayData &gateway)
{
    for (int i = 0; i < GatewayData::Ports * GatewayData::Slots; ++i) {
        for (int k = 0; k < 4; ++k) {
            gateway.Sim[i].TimeFrom[k] = QStringLiteral("%1:15").arg(k * 6, 2, 10, QChar(u'0'));
            gateway.Sim[i].TimeTo[k] = QStringLiteral("%1:45").arg(k * 6 + 4, 2, 10, QChar(u'0'));
            gateway.Sim[i].Days[k].fill(1);
        }
    }
}

// The same lines with nothing but QPainter.
class BareLines : public QWidget
{
public:
    QList<SimChartModel::Line> lines;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Line coordinates run fifteen to a pixel, so the 45-unit pen below comes out three pixels
        // wide.
        painter.scale(1 / 15.0, 1 / 15.0);
        QPen pen(Qt::red, 45, Qt::SolidLine, Qt::SquareCap);
        for (const SimChartModel::Line &line : lines) {
            painter.setPen(pen);
            painter.drawLine(line.x1, line.y, line.x2, line.y);
        }
    }
};

void paintFigures()
{
    GatewayData gateway;
    fullRecord(gateway);
    const QList<SimChartModel::Line> lines = SimChartModel::dayLines(gateway, 5);
    SimChart chart;
    chart.draw(lines, {Qt::red, Qt::green, Qt::yellow, Qt::blue});
    BareLines bare;
    bare.lines = lines;
    // Both widgets must have the size of the one target image, or the ratio would compare
    // different areas.
    bare.resize(chart.size());
    QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
    const double ours = medianMs([&] { chart.render(&target); });
    const double plain = medianMs([&] { bare.render(&target); });
    std::printf("paint a day of 512 lines: chart %.2f ms, bare QWidget %.2f ms, ratio %.2f "
                "(limits: 2.00 and 16 ms)\n",
                ours, plain, ours / plain);
}

void readFigures(bool pty)
{
    GatewayEmulator gateway;
    gateway.setAnswer(QStringLiteral("R_SIM"), [](const QString &key) {
        return QStringList{QStringLiteral("A_SIM") + key + Answer};
    });
    Console console;
    // When a pty is asked for but does not open, the second condition is already true, so the run
    // ends there without trying TCP.
    if (pty && gateway.openPty()) {
        console.link.InitCOM(gateway.ptyPath());
        console.link.FillBuffer();
    } else if (pty || !connectToEmulator(console.link, gateway)) {
        return void(std::printf("no link\n"));
    }
    if (!QTest::qWaitFor([&] { return console.link.isConnected(); }))
        return void(std::printf("the link did not come up\n"));
    // Declared before the window so that it is destroyed after it; a parent destroyed first would
    // delete a child that lives on the stack.
    QWidget host;
    frmStatics window(console, &host);
    window.show();
    QElapsedTimer timer;
    timer.start();
    window.cmdGetSimData_Click();
    // A plain event loop: QTest::qWaitFor sleeps between its passes and would be timed too.
    QEventLoop loop;
    // Hiding the progress run marks the end of the reading. With the loop as context, the
    // connection goes when the loop does.
    QObject::connect(&console.statsBar.run(), &CoolProgressRun::visibleChanged, &loop,
                     [&loop](bool visible) {
                         if (!visible)
                             loop.quit();
                     });
    // A run that never ends leaves the loop after 60 seconds with code 1, which the printed line
    // reports as not ended.
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    const bool ended = loop.exec() == 0;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Request, answer and its line end: 9 + 8 + 69 + 1 = 87 bytes per SIM, 11136 bytes in all.
    const double bytes = 128 * (QStringLiteral("R_SIM111\r").size() +
                                (QStringLiteral("A_SIM111") + Answer).size() + 1);
    // The factor 1.5 applies to the wire time alone: 11136 bytes give about 967 ms, so 1450 ms,
    // plus 1280 ms for the requests, makes 2730 ms.
    const double budget = 1.5 * bytes / BytesPerSecond * 1000 + 128 * PerRequestMs;
    std::printf("Get Data, 128 SIMs over %s: %.0f ms for %d requests (budget %.0f ms)%s\n",
                pty ? "a pty" : "TCP", ms, int(gateway.receivedLines().size()), budget,
                ended ? "" : ", did not end");
}

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages, taken here as 4 kB each.
    return statm.readAll().split(' ').value(1).toLong() * 4;
}

void memoryFigures()
{
    Console console;
    QWidget host;
    frmStatics window(console, &host);
    // One opening before the first measurement keeps what is allocated only once out of the
    // growth.
    window.show();
    window.close();
    QCoreApplication::processEvents();
    const long before = residentKb();
    for (int i = 0; i < 100; ++i) {
        window.show();
        QCoreApplication::processEvents();
        window.close();
        QCoreApplication::processEvents();
    }
    std::printf("open and close 100 times: resident %ld kB before, %ld kB after (limit +2048)\n",
                before, residentKb());
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, since it picks its platform plugin then.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    paintFigures();
    readFigures(true);
    readFigures(false);
    memoryFigures();
    return 0;
}
