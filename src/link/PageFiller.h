#pragma once

#include <QList>
#include <QString>

// The main window's pages as the read pump sees them: when a read has run to its end, the page
// that the last request belongs to is filled from the gateway data record. The main window
// implements it; without one a finished read only ends the bar.
class PageFiller
{
public:
    virtual ~PageFiller() = default;

    // The port ("MOD") or SIM ("SIM") settings panel for the board, position (and slot) digits.
    virtual void ShowData(const QString &sKey, const QList<int> &andx) = 0;
    // The ISDN page from the ISDN record.
    virtual void ShowIsdnSettings() = 0;
    // The clock and system page from the clock record.
    virtual void InitTime() = 0;
    // The time-slot, prefix and DELA pages from their records.
    virtual void FillTslTab() = 0;
};

// No main window: a finished read only ends the bar.
class NoPageFiller final : public PageFiller
{
public:
    void ShowData(const QString &, const QList<int> &) override {}
    void ShowIsdnSettings() override {}
    void InitTime() override {}
    void FillTslTab() override {}
};
