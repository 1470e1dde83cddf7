// AnalyzeCmd over a day's worth of gateway traffic: alarms, the monitor's status answers and
// configuration answers, with the debug echo off, side by side with its peer: a bare loop that
// cuts the same lines into fields and dispatches on their first five characters, the least any
// reader of these lines does. Prints the load average, the medians of the runs in lines per
// second with their ratio, and the peak memory after the first run and at the end, so a growing
// footprint shows.
// usage: bench_analyzecmd [runs]  (13 by default; one is enough under valgrind --tool=callgrind)

#include "LoadAverage.h"
#include "TimedRuns.h"
#include "link/AnswerFields.h"
#include "link/AnswerParser.h"
#include "link/Console.h"
#include "link/LiveUpdateSink.h"
#include "link/MonitorSink.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int LinesPerRun = 200'000;
constexpr int DefaultRuns = 13;

class CountingLiveUpdate : public LiveUpdateSink
{
public:
    long long calls = 0;
    void RealTimeUpdate(const QString &, const QStringList &fields) override
    {
        calls += fields.size();
    }
};

class CountingMonitor : public MonitorSink
{
public:
    long long calls = 0;
    void UpdateSimStatus(const QString &, const QStringList &arrData) override
    {
        calls += arrData.size();
    }
    void updateSTS(const QStringList &arrData) override { calls += arrData.size(); }
    void updateSTR(const QStringList &arrData) override { calls += arrData.size(); }
    void UpdateCDMA() override { ++calls; }
    void showCells(const QStringList &arrData, const QString &) override
    {
        calls += arrData.size();
    }
    void setEsnLabel(const QString &) override { ++calls; }
};

QString portKey(int port)
{
    return QString::number(port / 4 + 1) + QString::number(port % 4 + 1);
}

// One block of traffic, by weight: most lines are alarms and status answers,
// the rest configuration answers and results.
QStringList trafficBlock()
{
    QStringList lines;
    const QStringList alarmCodes{"21", "22", "23", "24", "25", "40", "31", "11"};
    for (int port = 0; port < 32; ++port) {
        const QString key = portKey(port);
        for (int slot = 1; slot <= 4; ++slot) {
            const QString code = alarmCodes[(port + slot) % alarmCodes.size()];
            lines << QStringLiteral("I_ALR%1%2,%3,NET%4").arg(key).arg(slot).arg(code).arg(port);
        }
        lines << QStringLiteral("I_ALR%10,25,1,2").arg(key);
        lines << QStringLiteral("A_STS%1,1,2,3,0,1,0,12,0,3,0,7,0,25,01234,0A1F").arg(key);
        lines << QStringLiteral("A_STS%1,0,0,0,0,0,0,0,0,0,0,0,0,99,00000,0000").arg(key);
        lines << QStringLiteral("A_STR%11,120,37,5,2,0,1432").arg(key);
        lines << QStringLiteral("A_SIM%11,0123456%2,1234,,1,200,,0,15,0,0,00005923,127,"
                                "00000000,0,00000000,0,00000000,0,0")
                     .arg(key)
                     .arg(port);
        lines << QStringLiteral("A_MOD%1,1,,,1,5,40,3,12,5,0,75,1").arg(key);
        if (port % 4 == 0) {
            lines << QStringLiteral("A_CLM%1,262,01,1234,5678,45,30").arg(key);
            lines << QStringLiteral("A_CLN%1,262,01,1234,5679,40,262,01,1234,5680,35").arg(key);
        }
    }
    lines << QStringLiteral("A_MON") + QString(32, u'1') + QString(30, u'0');
    lines << QStringLiteral("A_CLK05,03,07,2,14,30");
    lines << QStringLiteral("A_ISD5,8,4,26,49,11,0,16,1234,1,2,3");
    lines << QStringLiteral("A_VER3.0.3") << QStringLiteral("A_SYS2.1");
    lines << QStringLiteral("I_ALR000,OK") << QStringLiteral("OK") << QStringLiteral("ERROR");
    lines << QStringLiteral("B_OK") << QStringLiteral("P_ER");
    return lines;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The peer: the data part cut at its commas into a list of texts, and a branch picked by the
// command word, as a hand-written reader of these lines would.
long long bareDispatch(const QStringList &block)
{
    static const QHash<QString, int> branches{
        {"I_ALR", 1}, {"A_STS", 2},  {"A_STR", 3}, {"A_SIM", 4},  {"A_MOD", 5},  {"A_CLM", 6},
        {"A_CLN", 7}, {"A_MON", 8},  {"A_CLK", 9}, {"A_ISD", 10}, {"A_VER", 11}, {"A_SYS", 12},
        {"OK", 13},   {"ERROR", 14}, {"B_OK", 15}, {"P_ER", 16}};
    long long picked = 0;
    for (int i = 0; i < LinesPerRun; ++i) {
        const QString &line = block[i % block.size()];
        const QStringList fields = line.mid(AnswerFields::WordLength).split(u',');
        picked += branches.value(line.left(AnswerFields::WordLength)) + fields.size();
    }
    return picked;
}

double linesPerSecond(double ms)
{
    return LinesPerRun / (ms / 1000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns;
    Console console;
    CountingLiveUpdate live;
    CountingMonitor monitor;
    console.liveUpdate.attach(live);
    console.monitor.attach(monitor);
    AnswerParser parser(console);

    const QStringList block = trafficBlock();
    const long startKb = peakKilobytes();
    long firstRunKb = 0;
    long long picked = 0;
    const PairedTimes times = pairedRuns(
        runs,
        [&] {
            const double ms = elapsedMs([&] {
                for (int i = 0; i < LinesPerRun; ++i)
                    parser.AnalyzeCmd(block[i % block.size()], true);
            });
            if (firstRunKb == 0)
                firstRunKb = peakKilobytes();
            return ms;
        },
        [&] { return elapsedMs([&] { picked += bareDispatch(block); }); });

    printLoadAverage();
    std::printf("%d runs of %d lines (a block of %lld distinct lines), medians:\n", runs,
                LinesPerRun, static_cast<long long>(block.size()));
    std::printf("AnalyzeCmd: %.0f lines/s (slowest run %.0f)\n", linesPerSecond(times.work.median),
                linesPerSecond(times.work.worst));
    std::printf("bare field cut and dispatch: %.0f lines/s (slowest run %.0f)\n",
                linesPerSecond(times.peer.median), linesPerSecond(times.peer.worst));
    std::printf("AnalyzeCmd / bare: %.2fx the bare loop's speed (at least 0.5)\n", 1 / times.ratio);
    std::printf("peak memory (ru_maxrss): %ld KiB before, %ld KiB after the first run, %ld KiB at "
                "the end\n",
                startKb, firstRunKb, peakKilobytes());
    std::printf("sink calls: %lld, bare picks: %lld\n", live.calls + monitor.calls, picked);
    return 0;
}
