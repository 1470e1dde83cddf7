#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The median and the worst of timed runs, in milliseconds.
struct RunTimes
{
    double median = 0;
    double worst = 0;
};

inline RunTimes medianAndWorst(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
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
    return medianAndWorst(std::move(ms));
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
    return {medianAndWorst(workMs), medianAndWorst(peerMs), medianAndWorst(ratios).median};
}
