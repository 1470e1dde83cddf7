#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The median, the 99th percentile and the worst of timed runs, in milliseconds.
struct RunTimes
{
    double median = 0;
    double worst = 0;
    double p99 = 0;
};

// The figures of times taken one by one, in milliseconds; none for no times.
inline RunTimes runTimesOf(std::vector<double> ms)
{
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    const std::size_t p99 = (ms.size() * 99 + 99) / 100 - 1;
    return {ms[ms.size() / 2], ms.back(), ms[std::min(p99, ms.size() - 1)]};
}

inline double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Times work over runs runs; prepare, when given, runs before each one, outside the timing.
inline RunTimes timedRuns(int runs, const std::function<void()> &work,
                          const std::function<void()> &prepare = {})
{
    std::vector<double> ms;
    ms.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        ms.push_back(elapsedMs(work));
    }
    return runTimesOf(std::move(ms));
}

// A figure and its peer timed side by side: each run runs work, then peer, so a busy machine slows
// both alike. Each gives the milliseconds it timed (elapsedMs() of what counts); ratio is the
// median of the runs' work / peer.
struct PairedTimes
{
    RunTimes work;
    RunTimes peer;
    double ratio = 0;
};

inline PairedTimes pairedRuns(int runs, const std::function<double()> &work,
                              const std::function<double()> &peer)
{
    std::vector<double> workMs;
    std::vector<double> peerMs;
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        workMs.push_back(work());
        peerMs.push_back(peer());
        ratios.push_back(workMs.back() / peerMs.back());
    }
    return {runTimesOf(workMs), runTimesOf(peerMs), runTimesOf(ratios).median};
}
