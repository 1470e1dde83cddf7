#pragma once

#include <QString>

// What the connection logic and the configuration answers need of the calls page: its list
// and the call-record download's countdown. The calls page implements it.
class CallsPageView
{
public:
    virtual ~CallsPageView() = default;

    // Fills lsvCallReport from the database at databasePath
    // (BuildCDRList(lsvCallReport, databasePath, "SELECT * FROM CDR")) and shows the count it
    // returns in lblCDRTotal.
    virtual void rebuildCallsList(const QString &databasePath) = 0;
    // The automatic call-record countdown starts again from the stored limit.
    virtual void RestartCDRTimer() = 0;
    // A download in progress ends and the countdown stops.
    virtual void CDRDownloadDone() = 0;
    // The calls list is built anew on the next visit (CallsListLoaded cleared).
    virtual void clearCallsListLoaded() = 0;
};

// No calls page.
class NoCallsPageView final : public CallsPageView
{
public:
    void rebuildCallsList(const QString &) override {}
    void RestartCDRTimer() override {}
    void CDRDownloadDone() override {}
    void clearCallsListLoaded() override {}
};
