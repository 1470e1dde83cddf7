#pragma once

// What resetting the gateway data needs of the windows; the main window and the
// monitor implement it.
class GatewayResetSink
{
public:
    virtual ~GatewayResetSink() = default;

    // Sets the monitor's g_MON to false and unloads the monitor window; it is
    // loaded again on its next use.
    virtual void unloadMonitor() = 0;

    // Forgets what the time-slot tables of the main window show, so nothing of
    // the previous gateway stays on screen:
    // - ucTslAccessE1: columns 1 and 2 of every row 1 to 1024;
    // - ucTslClearCause: column 2 of rows 1 to 16 (column 1 keeps its fixed labels);
    // - ucTslNumModif: columns 1 and 2 of rows 1 to 16;
    // - ucTslPrefixes: columns 1, 2 and 3 of ALL 512 rows (not only 17 to 511:
    //   otherwise rows 1 to 16 and 512 would show the last gateway's prefixes);
    // then sets the Tag of ucTslAccessE1 and of ucTslPrefixes to "", so both
    // count as not read from the gateway.
    virtual void clearTimeSlotTables() = 0;
};

// No windows to reset.
class NoGatewayResetSink final : public GatewayResetSink
{
public:
    void unloadMonitor() override {}
    void clearTimeSlotTables() override {}
};
