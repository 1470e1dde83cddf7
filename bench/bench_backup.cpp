// A backup of "All data" and the restore of its file over a pseudo-terminal against an emulated
// gateway that answers at once, beside their budget: 1.5 times the time the reads (or the
// restored lines) and their answers take at 115200 baud, plus 10 ms per command.
#include "ExpectedBackup.h"
#include "GatewayEmulator.h"
#include "link/BackupJob.h"
#include "link/Console.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

constexpr double BytesPerSecond = 11520.0;
constexpr double PerCommandMs = 10.0;

double budgetMs(qint64 bytes, int commands)
{
    return 1.5 * (bytes * 1000.0 / BytesPerSecond + commands * PerCommandMs);
}

qint64 lineBytes(const QStringList &lines, int extra)
{
    qint64 bytes = 0;
    for (const QString &line : lines)
        bytes += line.size() + extra;
    return bytes;
}

// Runs the event loop until the job ends; a polling wait would sleep between its looks and
// slow every exchange down.
bool runJob(Console &console, int started)
{
    if (started == 0)
        return false;
    QEventLoop loop;
    QObject::connect(&console.strip.run(), &StatusStripRun::writeJobEnded, &loop,
                     &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

void report(const char *name, qint64 ms, qint64 bytes, int commands)
{
    const double budget = budgetMs(bytes, commands);
    std::printf("%-8s %4d commands, %6lld bytes on the line: %6lld ms (budget %6.0f ms) %s\n", name,
                commands, static_cast<long long>(bytes), static_cast<long long>(ms), budget,
                ms <= budget ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GatewayEmulator gateway;
    Console console;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gateway.bak"));
    if (!gateway.openPty())
        return 1;
    console.link.InitCOM(gateway.ptyPath());
    console.link.FillBuffer();
    if (!QTest::qWaitFor([&console] { return console.link.isConnected(); }))
        return 1;

    const BackupJob::Sections all{true, true, true, true, true, true};
    const QStringList lines = expectedBackupLines(gateway);
    const int reads = console.backupJob.backupReads(all).Count;
    qint64 readBytes = 0;
    for (const ItemRec &rec : console.backupJob.backupReads(all).Items)
        readBytes += rec.Command().size() + 1;
    QElapsedTimer timer;
    timer.start();
    if (!runJob(console, console.backupJob.doBackup(all, path)))
        return 1;
    // An answer is about as long as its backup line, and ends with CR alone.
    report("backup", timer.elapsed(), readBytes + lineBytes(lines, 1), reads);

    gateway.clearReceived();
    timer.restart();
    if (!runJob(console, console.backupJob.doRestore(path)))
        return 1;
    // Each line goes out with its CR and comes back as "OK" and CR.
    report("restore", timer.elapsed(), lineBytes(lines, 1) + 3 * lines.size(), int(lines.size()));
    return gateway.receivedLines() == lines ? 0 : 1;
}
