#pragma once

// The run modes of the skinned progress bar; each mode runs on the bar's timer of that number
// and is the code its step and end events carry.
namespace BarMode {

// Display runs of the monitor: the bar fills in 100 ticks of the interval the host gives.
inline constexpr int ShortDisplay = 0;
inline constexpr int LongDisplay = 1;
// Queue runs: one step per request. Refresh paces the monitor's status refresh; Read paces the
// read queues (the loading bars and the call-record download) and is the run the answer parser
// hurries.
inline constexpr int Refresh = 2;
inline constexpr int Read = 3;

inline constexpr int Count = 4;

inline constexpr bool isDisplay(int mode)
{
    return mode == ShortDisplay || mode == LongDisplay;
}

} // namespace BarMode
