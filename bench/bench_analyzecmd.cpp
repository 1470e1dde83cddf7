// AnalyzeCmd over a day's worth of gateway traffic: alarms, the monitor's status
// answers and configuration answers, with the debug echo off. Prints the lines
// per second and the peak memory, once part-way and once at the end, so a
// growing footprint shows.

#include "link/AnswerParser.h"
#include "link/Console.h"
#include "link/LiveUpdateSink.h"
#include "link/MonitorSink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int TotalLines = 1'000'000;
constexpr int Checkpoint = 100'000;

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Console console;
    CountingLiveUpdate live;
    CountingMonitor monitor;
    console.liveUpdate.attach(live);
    console.monitor.attach(monitor);
    AnswerParser parser(console);

    const QStringList block = trafficBlock();
    const long startKb = peakKilobytes();
    long checkpointKb = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < TotalLines; ++i) {
        parser.AnalyzeCmd(block[i % block.size()], true);
        if (i + 1 == Checkpoint) {
            checkpointKb = peakKilobytes();
        }
    }
    const qint64 ns = clock.nsecsElapsed();
    const double seconds = double(ns) / 1e9;

    std::printf("lines: %d (block of %lld distinct lines)\n", TotalLines,
                static_cast<long long>(block.size()));
    std::printf("time: %.3f s\n", seconds);
    std::printf("lines per second: %.0f\n", TotalLines / seconds);
    std::printf("peak memory (ru_maxrss): %ld KiB before, %ld KiB after %d lines, %ld KiB at the "
                "end\n",
                startKb, checkpointKb, Checkpoint, peakKilobytes());
    std::printf("sink calls: %lld\n", live.calls + monitor.calls);
    return 0;
}
