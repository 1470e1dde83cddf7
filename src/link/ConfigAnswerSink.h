#pragma once

#include <QString>

// What the configuration answers need of the main window and its trees beyond the monitor, the
// calls page and the live updates. The main window implements it; without one these answers
// change only the data record and the flags.
class ConfigAnswerSink
{
public:
    virtual ~ConfigAnswerSink() = default;

    // lblESN of the main window: the serial number as received, shown as plain text.
    virtual void setEsnLabel(const QString &esn) = 0;

    // The calls page is the page shown (framMenu(3) is visible).
    virtual bool callsPageShown() const = 0;

    // Replaces the group table by the rows of the groups file at path (the gateway's
    // groups file, GroupsFilePath, when path is empty); with keepCopy the saved group
    // table becomes a copy of it. False when no such file exists.
    virtual bool LoadGroups(const QString &path, bool keepCopy) = 0;
    // Rebuilds trees of tvGroups: which 0 the port/SIM tree, 1 the groups tree, 2 both;
    // from the group table when fromTable, else from a default table built from the
    // module types of the data record.
    virtual void BuildTreeGroups(bool fromTable, int which) = 0;
};

// No main window.
class NoConfigAnswerSink final : public ConfigAnswerSink
{
public:
    void setEsnLabel(const QString &) override {}
    bool callsPageShown() const override { return false; }
    bool LoadGroups(const QString &, bool) override { return false; }
    void BuildTreeGroups(bool, int) override {}
};
