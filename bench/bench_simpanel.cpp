// The SIM frame of the main page on the real main window (offscreen unless a display is given):
//   bench_simpanel [runs]           all three measurements below
//   bench_simpanel --child shell    the main window as start-up leaves it
//   bench_simpanel --child panels   the same window after every kind of panel was shown once
// 1. ShowData for a WaveCom SIM, a Siemens SIM and a SIM group slot, and the SIM write's command
//    built from the frame: mean and worst of many runs, each under 5 ms.
// 2. Idle resident memory of the two children, run alternately; the window with every panel
//    built may take at most 1.1 times the shell's.
// 3. One SIM write over the emulated gateway's pty at the product's own pacing: from the click
//    to the gateway's "OK" applied to the record, against the transfer time of the bytes at
//    115200 baud plus 20 ms.
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "ResidentMemory.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/pages/MainPage.h"
#include "mainwin/pages/SimPanel.h"
#include "model/AppPaths.h"
#include "model/SimCommandBuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int ShowRuns = 2000;
constexpr int IdleTime = 1000;
constexpr double BytesPerSecond = 11520.0;
constexpr double WriteSlackMs = 20.0;

void timeIt(const char *what, const std::function<void()> &work)
{
    double total = 0, worst = 0;
    for (int i = 0; i < ShowRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("%-32s mean %.4f ms, worst %.4f ms (limit 5 ms)\n", what, total / ShowRuns, worst);
}

void fillRecord(GatewayData &gateway)
{
    gateway.module(1, 2).ModuleKind = QStringLiteral("1");
    for (int position : {1, 2}) {
        SimRec &rec = gateway.sim(1, position, 3);
        rec.PhoneNumber = QStringLiteral("5550100");
        rec.PIN = QStringLiteral("1234");
        rec.CallerID = QStringLiteral("2");
        rec.CallMinutes = QStringLiteral("00120");
        rec.CellLock = QStringLiteral("100");
        rec.BcchNetID = QStringLiteral("26201");
        for (int i = 0; i < 4; ++i) {
            rec.TimeFrom[i] = QStringLiteral("08:00");
            rec.TimeTo[i] = QStringLiteral("17:30");
            rec.Days[i] = {1, 1, 1, 1, 1, 0, 1};
        }
    }
}

void timeShowData(FrmPRIGroups &window, Console &console)
{
    fillRecord(console.data.Gateway);
    timeIt("ShowData, WaveCom SIM", [&] { window.ShowData(QStringLiteral("SIM"), {1, 1, 3}); });
    timeIt("ShowData, Siemens SIM", [&] { window.ShowData(QStringLiteral("SIM"), {1, 2, 3}); });
    timeIt("ShowData, SIM group slot", [&] { window.ShowData(QStringLiteral("SMM"), {0, 5, 3}); });
    window.ShowData(QStringLiteral("SIM"), {1, 1, 3});
    SimPanel &panel = *window.findChild<SimPanel *>();
    timeIt("BuildSimCommand from the frame", [&] {
        SimPanelValues values = panel.values();
        SimCommandBuilder::BuildSimCommand(panel.shownKey(), values.phoneNumber, values.pin,
                                           QStringLiteral("2"), QStringLiteral("120"),
                                           QStringLiteral("100"), values);
    });
}

// Runs until done() holds, handling events as they come.
void runUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

int timePtyWrite(int runs)
{
    Console console;
    GatewayEmulator gateway;
    if (!connectOverPty(console.link, gateway)) {
        std::fprintf(stderr, "the pty link did not come up\n");
        return 1;
    }
    fillRecord(console.data.Gateway);
    SimPanel panel(console, nullptr);
    panel.prepare();
    panel.showSim({8, 4, 3});
    std::vector<double> ms;
    qsizetype bytes = 0;
    for (int run = 0; run < runs; ++run) {
        const QString phone = QStringLiteral("55501%1").arg(run, 2, 10, QLatin1Char('0'));
        panel.findChild<QLineEdit *>(QStringLiteral("txtPhoneNum"))->setText(phone);
        gateway.clearReceived();
        QElapsedTimer timer;
        timer.start();
        panel.findChild<QPushButton *>(QStringLiteral("cmdWriteSIM"))->click();
        runUntil([&] { return console.data.Gateway.sim(8, 4, 3).PhoneNumber == phone; });
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        runUntil([&] { return !console.strip.run().writeJobActive(); });
        bytes = gateway.receivedBytes().size() + qsizetype(sizeof("OK\r\n") - 1);
    }
    std::sort(ms.begin(), ms.end());
    const double limit = 1000.0 * double(bytes) / BytesPerSecond + WriteSlackMs;
    std::printf("SIM write over the pty, %d runs: median %.1f ms, worst %.1f ms "
                "(%lld bytes, limit %.1f ms)\n",
                runs, ms[ms.size() / 2], ms.back(), static_cast<long long>(bytes), limit);
    return 0;
}

// A child: the main window as start-up leaves it, with every panel shown once when asked, and
// its resident memory once it has been idle for a second.
int runChild(int argc, char *argv[], bool panels)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oskenar"));
    AppPaths::programFolder();
    Console console;
    FrmPRIGroups window(console);
    window.Form_Load();
    if (panels) {
        for (const auto &[kind, andx] :
             {std::pair{"SIM", QList<int>{1, 1, 1}}, std::pair{"SMM", QList<int>{0, 1, 1}},
              std::pair{"MOD", QList<int>{1, 1}}, std::pair{"CDM", QList<int>{1, 2}},
              std::pair{"MDD", QList<int>{0, 1}}, std::pair{"ERR", QList<int>{1, 3}},
              std::pair{"SIM", QList<int>{1, 1, 2}}})
            window.ShowData(QLatin1String(kind), andx);
    }
    QTimer::singleShot(IdleTime, [] {
        std::printf("rss %ld\n", residentKiB());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

long childRss(const QString &mode, const QProcessEnvironment &env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    if (!child.waitForFinished(20000))
        return -1;
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype at = out.indexOf("rss ");
    return at < 0 ? -1 : out.mid(at + 4).trimmed().toLong();
}

int compareMemory(int runs)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("QT_QPA_PLATFORM"));
    childRss(QStringLiteral("shell"), env); // fills the program folder, as a first start does
    std::vector<long> rss[2];
    const QString modes[2] = {QStringLiteral("shell"), QStringLiteral("panels")};
    for (int run = 0; run < runs; ++run) {
        for (int m = 0; m < 2; ++m) {
            const long kib = childRss(modes[m], env);
            if (kib <= 0) {
                std::fprintf(stderr, "run %d of %s failed\n", run, qPrintable(modes[m]));
                return 1;
            }
            rss[m].push_back(kib);
        }
    }
    for (auto &values : rss)
        std::sort(values.begin(), values.end());
    const long shell = rss[0][runs / 2], panels = rss[1][runs / 2];
    std::printf("idle RSS, median of %d: shell %ld KiB, every panel built %ld KiB, ratio %.3f "
                "(limit 1.1)\n",
                runs, shell, panels, double(panels) / double(shell));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, qstrcmp(argv[2], "panels") == 0);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    {
        Console console;
        FrmPRIGroups window(console);
        window.resize(1280, 800);
        window.show();
        timeShowData(window, console);
    }
    if (timePtyWrite(runs) != 0)
        return 1;
    return compareMemory(runs);
}
