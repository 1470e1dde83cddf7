// Start-up time and idle memory of the console against a bare Qt Widgets window, both from this
// one executable, so both load the same Qt libraries. Each run is a fresh process:
//   bench_startup [runs]          runs both, alternately (default 10 runs each), and reports
//   bench_startup --child console the console as main() starts it: splash, then main window
//   bench_startup --child bare    one empty QWidget
// A child prints "shown" when its main window first paints and "rss <kB>" once it has been idle
// for a second. Start-up is the time from starting the process to "shown". Without a display the
// children run on the offscreen platform. The console runs on a program folder of its own, which
// the first (discarded) run fills with its settings, as on an operator's machine.
#include "ResidentMemory.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmSplash.h"
#include "model/AppPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int IdleTime = 1000;

// Reports the first paint of the window, then the resident memory after a quiet second.
class ShownProbe : public QObject
{
public:
    explicit ShownProbe(QWidget *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !shown) {
            shown = true;
            std::printf("shown\n");
            std::fflush(stdout);
            QTimer::singleShot(IdleTime, [] {
                std::printf("rss %ld\n", residentKiB());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool shown = false;
};

int runConsole(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oskenar"));
    AppPaths::programFolder();
    Console console;
    frmSplash splash;
    std::unique_ptr<FrmPRIGroups> mainWindow;
    std::unique_ptr<ShownProbe> probe;
    QObject::connect(&splash, &frmSplash::loadMainWindow, &splash, [&] {
        mainWindow = std::make_unique<FrmPRIGroups>(console, &splash);
        probe = std::make_unique<ShownProbe>(mainWindow.get());
        mainWindow->Form_Load();
    });
    splash.show();
    return QApplication::exec();
}

int runBare(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    ShownProbe probe(&window);
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}

struct Sample
{
    double startMs = 0;
    long rssKiB = 0;
};

bool runChild(const QString &program, const QString &mode, const QProcessEnvironment &env,
              Sample &sample)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QStringLiteral("--child"), mode});
    QByteArray out;
    while (!out.contains("shown\n")) {
        if (!child.waitForReadyRead(10000))
            return false;
        out += child.readAllStandardOutput();
    }
    sample.startMs = clock.nsecsElapsed() / 1e6;
    if (!child.waitForFinished(10000))
        return false;
    out += child.readAllStandardOutput();
    const qsizetype at = out.indexOf("rss ");
    sample.rssKiB = at < 0 ? -1 : out.mid(at + 4).trimmed().toLong();
    return sample.rssKiB > 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int runBench(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    if (!env.contains(QStringLiteral("DISPLAY")) &&
        !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString program = QCoreApplication::applicationFilePath();

    Sample sample;
    if (!runChild(program, QStringLiteral("console"), env, sample) ||
        !runChild(program, QStringLiteral("bare"), env, sample)) {
        std::fprintf(stderr, "a child did not come up\n");
        return 1;
    }
    std::vector<double> start[2];
    std::vector<double> rss[2];
    const QString modes[2] = {QStringLiteral("console"), QStringLiteral("bare")};
    for (int run = 0; run < runs; ++run) {
        for (int m = 0; m < 2; ++m) {
            if (!runChild(program, modes[m], env, sample)) {
                std::fprintf(stderr, "run %d of %s failed\n", run, qPrintable(modes[m]));
                return 1;
            }
            start[m].push_back(sample.startMs);
            rss[m].push_back(double(sample.rssKiB));
        }
    }
    std::printf("platform: %s, %d runs each, medians\n",
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("default"))),
                runs);
    std::printf("%-8s %12s %14s\n", "window", "start-up ms", "idle RSS KiB");
    for (int m = 0; m < 2; ++m)
        std::printf("%-8s %12.1f %14.0f\n", qPrintable(modes[m]), median(start[m]), median(rss[m]));
    std::printf("ratio    %12.2f %14.2f   (targets: <= 1.5 and < 500 ms; <= 1.5)\n",
                median(start[0]) / median(start[1]), median(rss[0]) / median(rss[1]));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        if (qstrcmp(argv[2], "console") == 0)
            return runConsole(argc, argv);
        return runBare(argc, argv);
    }
    return runBench(argc, argv);
}
