// Start-up time and idle memory of the console against a bare main window, both from this one
// executable, so both load the same Qt libraries. Each run is a fresh process:
//   bench_startup [runs] [other]  runs both, alternately (default 11 runs each), and reports;
//                                 given another build of this benchmark, its console is timed
//                                 against this peer, for a before-and-after in one run
//   bench_startup --child console the console as main() starts it: splash, then main window
//   bench_startup --child bare    a QMainWindow showing one QLabel's text
// A child prints "shown" when its main window first paints and "rss <kB>" once it has been idle
// for a second; the console also prints "monitor <ms>" and "pages <ms>" when the monitor and the
// last page were built, in milliseconds after that first paint. Start-up is the time from
// starting the process to "shown". Without a display the children run on the offscreen
// platform. The console runs on a program folder of its own, which the first (discarded) run
// fills with its settings, as on an operator's machine.
#include "LoadAverage.h"
#include "ResidentMemory.h"
#include "mainwin/ConsoleStart.h"
#include "mainwin/FrmPRIGroups.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int IdleTime = 1000;
constexpr int DefaultRuns = 11;
constexpr int ChildTimeOut = 10000;
constexpr QSize WindowSize(1024, 720);

void report(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Reports the first paint of the window, then the resident memory after a quiet second.
class ShownProbe : public QObject
{
public:
    explicit ShownProbe(QWidget *window) { window->installEventFilter(this); }

    // Milliseconds since the first paint.
    double sinceShown() const { return double(m_sinceShown.nsecsElapsed()) / 1e6; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_sinceShown.isValid()) {
            m_sinceShown.start();
            report("shown");
            QTimer::singleShot(IdleTime, [] {
                report(qPrintable(QStringLiteral("rss %1").arg(residentKiB())));
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_sinceShown;
};

int runConsole(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ConsoleStart::prepareApplication();
    std::unique_ptr<ShownProbe> probe;
    ConsoleStart start([&probe](FrmPRIGroups &window) {
        probe = std::make_unique<ShownProbe>(&window);
        QObject::connect(&window.startUp(), &StartUpSteps::stepDone, &window, [&probe](int step) {
            if (step == FrmPRIGroups::LoadMonitor)
                report(qPrintable(QStringLiteral("monitor %1").arg(probe->sinceShown())));
            else if (step == FrmPRIGroups::BuildDebugPage)
                report(qPrintable(QStringLiteral("pages %1").arg(probe->sinceShown())));
        });
    });
    return QApplication::exec();
}

int runBare(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ConsoleStart::prepareApplication();
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Oskenar"), &window));
    ShownProbe probe(&window);
    window.resize(WindowSize);
    window.show();
    return QApplication::exec();
}

struct Sample
{
    double startMs = 0;
    double rssKiB = 0;
    double monitorMs = -1;
    double pagesMs = -1;
};

double field(const QByteArray &out, const char *name)
{
    const QByteArray key = QByteArray(name) + ' ';
    const qsizetype at = out.indexOf(key);
    if (at < 0)
        return -1;
    const qsizetype end = out.indexOf('\n', at);
    return out.mid(at + key.size(), end - at - key.size()).toDouble();
}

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
        if (!child.waitForReadyRead(ChildTimeOut))
            return false;
        out += child.readAllStandardOutput();
    }
    sample.startMs = double(clock.nsecsElapsed()) / 1e6;
    if (!child.waitForFinished(ChildTimeOut))
        return false;
    out += child.readAllStandardOutput();
    sample.rssKiB = field(out, "rss");
    sample.monitorMs = field(out, "monitor");
    sample.pagesMs = field(out, "pages");
    return sample.rssKiB > 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QProcessEnvironment childEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    if (!env.contains(QStringLiteral("DISPLAY")) &&
        !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

struct Figures
{
    std::vector<double> start, rss, monitor, pages;

    void add(const Sample &sample)
    {
        start.push_back(sample.startMs);
        rss.push_back(sample.rssKiB);
        monitor.push_back(sample.monitorMs);
        pages.push_back(sample.pagesMs);
    }
};

void printFigures(const Figures (&figures)[2], int runs, const QString &platform)
{
    std::printf("platform: %s, %d runs each, medians\n", qPrintable(platform), runs);
    std::printf("%-8s %12s %14s %22s %20s\n", "window", "start-up ms", "idle RSS KiB",
                "monitor built, ms after", "last page built, ms");
    std::printf("%-8s %12s %14s %22s %20s\n", "", "", "", "the first paint", "after it");
    const char *names[2] = {"console", "bare"};
    for (int m = 0; m < 2; ++m)
        std::printf("%-8s %12.1f %14.0f %22.1f %20.1f\n", names[m], median(figures[m].start),
                    median(figures[m].rss), median(figures[m].monitor), median(figures[m].pages));
    std::printf("ratio    %12.2f %14.2f   (targets: <= 1.5; <= 1.35)\n",
                median(figures[0].start) / median(figures[1].start),
                median(figures[0].rss) / median(figures[1].rss));
}

int runBench(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : DefaultRuns;
    QTemporaryDir home;
    const QProcessEnvironment env = childEnvironment(home);
    const QString peer = QCoreApplication::applicationFilePath();
    const QString programs[2] = {argc > 2 ? QString::fromLocal8Bit(argv[2]) : peer, peer};
    std::printf("console: %s\n", qPrintable(programs[0]));
    const QString modes[2] = {QStringLiteral("console"), QStringLiteral("bare")};
    printLoadAverage();
    Sample sample;
    Figures figures[2];
    for (int run = -1; run < runs; ++run) {
        for (int m = 0; m < 2; ++m) {
            if (!runChild(programs[m], modes[m], env, sample)) {
                std::fprintf(stderr, "run %d of %s failed\n", run, qPrintable(modes[m]));
                return 1;
            }
            // The first round fills the program folder and warms the caches.
            if (run >= 0)
                figures[m].add(sample);
        }
    }
    printLoadAverage();
    printFigures(figures, runs,
                 env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("default")));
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
