#pragma once

#include <cstdio>
#include <cstdlib>

// The machine's load average over 1, 5 and 15 minutes, so that figures taken on a busy machine
// show as such.
inline void printLoadAverage()
{
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average: %.2f, %.2f, %.2f\n", load[0], load[1], load[2]);
}
