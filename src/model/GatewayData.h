#pragma once

#include "model/ClockRec.h"
#include "model/IsdnRec.h"
#include "model/ModuleRec.h"
#include "model/SimRec.h"
#include "model/TslBchRec.h"
#include "model/TslPortRec.h"

#include <QString>
#include <QtGlobal>
#include <array>

// What the gateway reported, all as text (except the SIM weekday bytes).
// Ports are addressed by board 1..8 and position 1..4, SIMs also by slot 1..4,
// B-channels by 1..32: reach the arrays through the accessors, which take those
// numbers. Keys from a gateway line must pass validKey / validChannel first; the
// accessors assert their range.
struct GatewayData
{
    static constexpr int Boards = 8;
    static constexpr int Positions = 4;
    static constexpr int Slots = 4;
    static constexpr int Ports = Boards * Positions;
    static constexpr int Channels = 32; // 31 and 32 are reserved

    QString AllocMode; // "0" static, "1" cyclic, "2" random, "5"/"6" by prefixes cyclic/random
    std::array<TslPortRec, Ports> TslPort;
    std::array<TslBchRec, Channels> TslBch;
    std::array<SimRec, Ports * Slots> Sim;
    std::array<ModuleRec, Ports> Module;
    IsdnRec Isdn;
    ClockRec Clock;
    QString ESN; // the gateway's serial number
    QString EmailMask;

    static bool validKey(int board, int position)
    {
        return board >= 1 && board <= Boards && position >= 1 && position <= Positions;
    }
    static bool validKey(int board, int position, int slot)
    {
        return validKey(board, position) && slot >= 1 && slot <= Slots;
    }
    static bool validChannel(int channel) { return channel >= 1 && channel <= Channels; }

    TslPortRec &tslPort(int board, int position) { return TslPort[portIndex(board, position)]; }
    const TslPortRec &tslPort(int board, int position) const
    {
        return TslPort[portIndex(board, position)];
    }
    TslBchRec &tslBch(int channel) { return TslBch[channelIndex(channel)]; }
    const TslBchRec &tslBch(int channel) const { return TslBch[channelIndex(channel)]; }
    SimRec &sim(int board, int position, int slot) { return Sim[simIndex(board, position, slot)]; }
    const SimRec &sim(int board, int position, int slot) const
    {
        return Sim[simIndex(board, position, slot)];
    }
    ModuleRec &module(int board, int position) { return Module[portIndex(board, position)]; }
    const ModuleRec &module(int board, int position) const
    {
        return Module[portIndex(board, position)];
    }

    bool operator==(const GatewayData &) const = default;

private:
    static int portIndex(int board, int position)
    {
        Q_ASSERT(validKey(board, position));
        return (board - 1) * Positions + (position - 1);
    }
    static int simIndex(int board, int position, int slot)
    {
        Q_ASSERT(validKey(board, position, slot));
        return portIndex(board, position) * Slots + (slot - 1);
    }
    static int channelIndex(int channel)
    {
        Q_ASSERT(validChannel(channel));
        return channel - 1;
    }
};
