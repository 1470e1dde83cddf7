// The debug page under a flood of received lines, saving a full monitor, and one test-call
// log-on check. The flood: the emulated gateway sends 5,000 lines per second over TCP for the
// given seconds (default 30) in five set-ups; printed are the worst lateness of a 10 ms timer,
// the resident memory after the first "Max lines" lines and at the end, and the lines parsed.

#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "ResidentMemory.h"
#include "link/Console.h"
#include "mainwin/TestCallCredential.h"
#include "mainwin/pages/DebugPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int LinesPerTick = 50; // every 10 ms: 5,000 lines per second

// Counts every line the parser hands on, as a forward client would see them.
struct CountingForward : ForwardSink
{
    // Reports a client even though no socket stands behind it, so a caller that asks before
    // forwarding gets a yes.
    bool clientConnected() const override { return true; }
    void forwardLine(const QString &) override { ++lines; }
    long long lines = 0;
};

// Runs one set-up for the given seconds. The sender and probe timers both live in this thread's
// event loop, so whatever holds the loop up, such as parsing or painting, shows as lateness of the
// probe.
void flood(const char *label, bool debug, const QString &maxLines, bool filter, int seconds)
{
    Console console;
    DebugPage page(console, nullptr);
    page.applyDebugFilter();
    page.findChild<QCheckBox *>(QStringLiteral("chkDBGEnableDbg"))->setChecked(debug);
    page.findChild<QCheckBox *>(QStringLiteral("chkDBGEnableFilter"))->setChecked(filter);
    page.findChild<QLineEdit *>(QStringLiteral("txtDBGMaxLines"))->setText(maxLines);
    page.resize(1000, 600);
    page.show();
    CountingForward counter;
    console.forwardSink.attach(counter);
    GatewayEmulator gateway;
    if (!connectToEmulator(console.link, gateway)) {
        std::printf("%s: no link\n", label);
        return;
    }
    QStringList burst;
    for (int i = 0; i < LinesPerTick; ++i) {
        // With i from 0 to 49, every fifth line is an A_CDR, which makes 10 of them and 40 I_ALR
        // per burst. The first I_ALR number wraps at 32 while the text keeps i, so i = 33 gives
        // "I_ALR1,25,port alarm text 33".
        burst << (i % 5 == 0 ? QStringLiteral("A_CDR%1,0123456789,20261219,120000").arg(i)
                             : QStringLiteral("I_ALR%1,25,port alarm text %2").arg(i % 32).arg(i));
    }
    long long sent = 0;
    qint64 worst = 0;
    long firstRss = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    QTimer sender;
    QObject::connect(&sender, &QTimer::timeout, [&] {
        gateway.sendLines(burst);
        sent += burst.size();
        // Taken once, 10,000 lines beyond the page's maximum, so the monitor has long been full.
        // For 2000 that is 12,000 lines, or 240 ticks (about 2.4 s); for 9999 it is 400 ticks
        // (about 4 s). A shorter run never gets there and prints 0 KiB as its first figure.
        if (firstRss == 0 && sent >= maxLines.toInt() + 10000) {
            firstRss = residentKiB();
        }
    });
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        // Lateness is the gap since the last tick less the 10 ms due: ticks at 10 and 45 ms give
        // 45 - 10 - 10 = 25. An early tick gives a negative value, which the maximum drops.
        worst = std::max(worst, now - lastTick - 10);
        lastTick = now;
    });
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    sender.start(10);
    probe.start(10);
    loop.exec();
    sender.stop();
    QElapsedTimer drain;
    drain.start();
    // With the sender stopped, sent is final, and the lines still on their way get up to 10 s to
    // be parsed. If that runs out, the parsed count printed is below the sent one. The probe still
    // ticks here, so lateness during the drain counts too.
    while (counter.lines < sent && drain.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // The counter is declared after the console and so is destroyed before it; the sink must let
    // go of it first.
    console.forwardSink.detach(counter);
    std::printf("%-34s worst lateness %4lld ms, RSS %6ld KiB then %6ld KiB, parsed %lld of %lld\n",
                label, static_cast<long long>(worst), firstRss, residentKiB(), counter.lines, sent);
}

void saveFull()
{
    Console console;
    DebugPage page(console, nullptr);
    // 98 characters and the line end make 100, so 9,999 lines come to 999,900 characters of text.
    const QString line = QString(98, u'x') + QStringLiteral("\r\n");
    for (int i = 0; i < 9999; ++i) {
        page.append(line, 0xFFFFFF00);
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    for (const char *name : {"bench_debug.rtf", "bench_debug.txt"}) {
        const QString path = QDir(folder).filePath(QLatin1String(name));
        // A file left by an earlier run goes first, so that each save starts without one in its
        // place.
        QFile::remove(path);
        QElapsedTimer clock;
        clock.start();
        page.saveToFile(path);
        std::printf("save 9,999 lines as %s: %lld ms, %lld bytes\n", name,
                    static_cast<long long>(clock.elapsed()),
                    static_cast<long long>(QFileInfo(path).size()));
        QFile::remove(path);
    }
}

void logonCheck()
{
    // Done before the clock starts, so the time printed is that of the one matches call.
    TestCallCredential::change(QString(), QStringLiteral("bench-secret"),
                               QStringLiteral("bench-secret"));
    QElapsedTimer clock;
    clock.start();
    const bool ok =
        TestCallCredential::matches(QStringLiteral("bench-secret"), QStringLiteral("bench-secret"));
    std::printf("log-on check (200,000 iterations): %lld ms, %s\n",
                static_cast<long long>(clock.elapsed()), ok ? "accepted" : "refused");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("OskenarBench"));
    // No argument means 30 s a flood. Text that is not a number makes atoi return 0, which is
    // raised to 1.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    saveFull();
    logonCheck();
    // The floods share one process, so each starts with the memory the earlier ones left resident;
    // compare the two RSS figures within a line rather than across lines.
    flood("Enable Debug off", false, QStringLiteral("2000"), true, seconds);
    flood("Enable Debug, Max 2000, no filter", true, QStringLiteral("2000"), false, seconds);
    flood("Enable Debug, Max 2000, filter", true, QStringLiteral("2000"), true, seconds);
    flood("Enable Debug, Max 9999, no filter", true, QStringLiteral("9999"), false, seconds);
    flood("Enable Debug, Max 9999, filter", true, QStringLiteral("9999"), true, seconds);
    return 0;
}
