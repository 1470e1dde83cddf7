#pragma once

#include "monitor/MonitorColors.h"

#include <array>

class BChannelPanel;
class LevelMeter;
class PortCell;
class QLabel;

// The monitor's controls that the status updates write, as the window lays them out.
struct MonitorParts
{
    static constexpr int Ports = 32;

    // Index 1 to 32 by port number; 0 is no cell.
    std::array<PortCell *, Ports + 1> cells{};
    BChannelPanel *bch = nullptr;
    QLabel *lblSlaveVer = nullptr;
    QLabel *lblLoading = nullptr;
    LevelMeter *ucEqualizer = nullptr;
    MonitorColors colors;
};
