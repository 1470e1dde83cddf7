// Loads a command file of 100,000 lines into a write queue, side by side with its peer, a bare
// QFile read of the same file that keeps its lines in a QStringList, and a 301-command pattern;
// prints the load average, the medians of the runs, their ratio, the heap bytes each queued
// command holds (command and description) and the peak memory growth.
#include "LoadAverage.h"
#include "TimedRuns.h"
#include "link/CommandFileLoader.h"
#include "link/DebugSink.h"
#include "link/Prompter.h"
#include "model/ItemTable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int FileLines = 100000;
constexpr int Rounds = 15;

class SilentPrompter : public Prompter
{
public:
    Button ask(const QString &, const QString &, Icon, int, Button defaultButton) override
    {
        return defaultButton;
    }
};

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

bool writeCommandFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < FileLines; ++i) {
        const int key = 111 + i % 844;
        file.write(QByteArrayLiteral("C_SIM") + QByteArray::number(key) +
                   ",0551234,1234,,1,200,,0,15,0,0,00005923,127,00000000,0,00000000,0\r\n");
    }
    return true;
}

// The peer: the file read in one go and cut at its line ends, each line kept as a text.
qint64 bareRead(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    QStringList kept;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const qsizetype text = end > start && bytes[end - 1] == '\r' ? end - 1 : end;
        kept << QString::fromLatin1(bytes.constData() + start, text - start);
        start = end + 1;
    }
    const qint64 elapsed = timer.nsecsElapsed();
    return kept.size() == FileLines ? elapsed : -1;
}

qint64 loaderRead(const QString &path, ItemTable &queue)
{
    SilentPrompter prompter;
    NoDebugSink debug;
    bool reset = false;
    QElapsedTimer timer;
    timer.start();
    CommandFileLoader(prompter, debug)
        .LoadCMDFile(queue, CommandFileLoader::FileOnly, {}, {}, path, reset);
    const qint64 elapsed = timer.nsecsElapsed();
    return queue.Count == FileLines ? elapsed : -1;
}

bool patternLoad()
{
    SilentPrompter prompter;
    NoDebugSink debug;
    CommandPattern pattern;
    pattern.head = QStringLiteral("C_SIM");
    pattern.start = {QStringLiteral("1"), QStringLiteral("1"), QString()};
    pattern.end = {QStringLiteral("301"), QString(), QString()};
    pattern.step = {QStringLiteral("1"), QString(), QString()};
    pattern.tail = QStringLiteral(",,,,,59999,,0,0,0,0,00005923,127,00000000,0,00000000,0,0,");
    ItemTable queue;
    bool reset = false;
    CommandFileLoader(prompter, debug)
        .LoadCMDFile(queue, CommandFileLoader::PatternOnly, {}, pattern, QString(), reset);
    return queue.Count == CommandFileLoader::MaxGenerated;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("commands.txt"));
    if (!writeCommandFile(path)) {
        std::printf("cannot write %s\n", qPrintable(path));
        return 1;
    }
    // Memory first, while nothing else has grown the heap or the peak.
    const long peakBefore = peakKilobytes();
    const size_t heapBefore = heapInUse();
    auto held = std::make_unique<ItemTable>();
    const qint64 firstLoad = loaderRead(path, *held);
    const size_t heapAfter = heapInUse();
    const long peakAfter = peakKilobytes();
    const double perCommand = double(heapAfter - heapBefore) / held->Count;
    held.reset();
    // Each run reads the file both ways, one after the other, so a busy machine slows both; each
    // times the read alone, not the freeing of what it read.
    bool whole = true;
    const PairedTimes times = pairedRuns(
        Rounds,
        [&] {
            ItemTable queue;
            const qint64 ns = loaderRead(path, queue);
            whole = whole && ns >= 0;
            return ms(ns);
        },
        [&] {
            const qint64 ns = bareRead(path);
            whole = whole && ns >= 0;
            return ms(ns);
        });
    bool patterns = true;
    const RunTimes pattern = timedRuns(Rounds, [&] { patterns = patternLoad() && patterns; });
    if (!whole || !patterns) {
        std::printf("a load came out short\n");
        return 1;
    }

    printLoadAverage();
    std::printf("%d-line file, %d runs, medians: loader %.2f ms, bare QFile read keeping its lines "
                "%.2f ms; loader / bare: %.2f (at most 2)\n",
                FileLines, Rounds, times.work.median, times.peer.median, times.ratio);
    std::printf("first load of the process, on a heap still to grow: loader %.2f ms\n",
                ms(firstLoad));
    std::printf("queued commands hold %.0f heap bytes each, command and description together "
                "(at most 500); peak memory grew by %ld kB\n",
                perCommand, peakAfter - peakBefore);
    std::printf("301-command pattern: median %.3f ms, slowest %.3f ms (under 5)\n", pattern.median,
                pattern.worst);
    return 0;
}
