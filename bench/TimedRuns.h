#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// The median and the worst of timed runs, in milliseconds.
struct RunTimes
{
    double median = 0;
    double worst = 0;
};

// Times work over runs runs; prepare, when given, runs before each one, outside the timing.
inline RunTimes timedRuns(int runs, const std::function<void()> &work,
                          const std::function<void()> &prepare = {})
{
    std::vector<double> ms;
    ms.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}
