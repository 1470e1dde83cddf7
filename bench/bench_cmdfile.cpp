// Loads a command file of 100,000 lines into a write queue, side by side with a bare QFile read
// of the same file line by line, and a 301-command pattern; prints the times, the ratio, the
// heap bytes each queued command holds (command and description) and the peak memory growth.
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

qint64 bareRead(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 lines = 0;
    while (!file.atEnd())
        lines += file.readLine().isEmpty() ? 0 : 1;
    const qint64 elapsed = timer.nsecsElapsed();
    return lines == FileLines ? elapsed : -1;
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

qint64 patternLoad()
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
    QElapsedTimer timer;
    timer.start();
    CommandFileLoader(prompter, debug)
        .LoadCMDFile(queue, CommandFileLoader::PatternOnly, {}, pattern, QString(), reset);
    const qint64 elapsed = timer.nsecsElapsed();
    return queue.Count == CommandFileLoader::MaxGenerated ? elapsed : -1;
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
    const qint64 firstBare = bareRead(path);
    auto held = std::make_unique<ItemTable>();
    const qint64 firstLoad = loaderRead(path, *held);
    const size_t heapAfter = heapInUse();
    const long peakAfter = peakKilobytes();
    const double perCommand = double(heapAfter - heapBefore) / held->Count;
    held.reset();
    // Each round reads the file both ways, one after the other, so a busy machine slows both;
    // the median of the rounds' ratios is the figure, the best times are shown beside it.
    qint64 bestBare = std::numeric_limits<qint64>::max();
    qint64 bestLoad = std::numeric_limits<qint64>::max();
    std::vector<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        ItemTable queue;
        const qint64 bare = bareRead(path);
        const qint64 load = loaderRead(path, queue);
        bestBare = std::min(bestBare, bare);
        bestLoad = std::min(bestLoad, load);
        ratios.push_back(double(load) / double(bare));
    }
    std::sort(ratios.begin(), ratios.end());
    qint64 bestPattern = std::numeric_limits<qint64>::max();
    for (int round = 0; round < Rounds; ++round)
        bestPattern = std::min(bestPattern, patternLoad());

    std::printf("%d-line file, %d rounds: best bare QFile line read %.2f ms, best loader "
                "%.2f ms; ratio per round: median %.2f (at most 2), from %.2f to %.2f\n",
                FileLines, Rounds, ms(bestBare), ms(bestLoad), ratios[ratios.size() / 2],
                ratios.front(), ratios.back());
    std::printf("first load of the process: bare read %.2f ms, loader %.2f ms, ratio %.2f\n",
                ms(firstBare), ms(firstLoad), double(firstLoad) / double(firstBare));
    std::printf("queued commands hold %.0f heap bytes each, command and description together "
                "(at most 500); peak memory grew by %ld kB\n",
                perCommand, peakAfter - peakBefore);
    std::printf("301-command pattern: %.3f ms (under 5)\n", ms(bestPattern));
    return 0;
}
