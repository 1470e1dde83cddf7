#pragma once

#include <QString>

// The time-slot and DELA tables, their combo boxes and text boxes as the answer parser fills
// them. The page implements it; without one the answers change nothing but the data record.
class TslTableSink
{
public:
    enum class Grid
    {
        NumModif,      // ucTslNumModif: "Ignored Digits", "Added Digits"
        Prefixes,      // ucTslPrefixes: "Prefix", "Priority group 1", "Priority group 2"
        ClearCause,    // ucTslClearCause: label, "Cause"
        AccessE1,      // ucTslAccessE1: "Incoming Call(CLIP)", "Access to E1"
        DelaLimited,   // ucDELA(0)
        DelaUnlimited, // ucDELA(1)
    };
    enum class Combo
    {
        NumMod,     // cmbTslNumMod: "Disable", "Enable"
        AccessE1,   // cmbTslAccessE1: "Disable", "Enable"
        DelaEnable, // cmbDELA_enable: "Enable", "Disable"
    };
    enum class Box
    {
        WaitingTime,  // txtWTP
        DelaFunction, // txtDELA_function
    };

    virtual ~TslTableSink() = default;

    // The grid's rIndex: its next row to fill.
    virtual int rowIndex(Grid grid) const = 0;
    virtual void setRowIndex(Grid grid, int row) = 0;
    // A cell outside the data rows and columns (row 0 is the header) is left alone.
    virtual void setCell(Grid grid, int row, int col, const QString &text) = 0;
    // False, and nothing selected, when index is outside the list.
    virtual bool selectEntry(Combo combo, int index) = 0;
    virtual void setBoxText(Box box, const QString &text) = 0;
};

// No time-slot page.
class NoTslTableSink final : public TslTableSink
{
public:
    int rowIndex(Grid) const override { return 0; }
    void setRowIndex(Grid, int) override {}
    void setCell(Grid, int, int, const QString &) override {}
    bool selectEntry(Combo, int) override { return false; }
    void setBoxText(Box, const QString &) override {}
};
