#pragma once

#include <QString>

struct CdrRec;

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

    // The download stored a record in the database at databasePath: the list shows it and the
    // total counts it.
    virtual void callRecordStored(const CdrRec &record, const QString &databasePath) = 0;
    // The database was deleted: the list is empty and the total is "0".
    virtual void callsCleared() = 0;
    // The automatic export put its folder back to the default.
    virtual void showExportPath(const QString &path) = 0;
    // The download bar's look: 1 during the count phase, 0 in the record phases.
    virtual void setCdrBarSkin(int skin) = 0;
};

// No calls page.
class NoCallsPageView final : public CallsPageView
{
public:
    void rebuildCallsList(const QString &) override {}
    void RestartCDRTimer() override {}
    void CDRDownloadDone() override {}
    void clearCallsListLoaded() override {}
    void callRecordStored(const CdrRec &, const QString &) override {}
    void callsCleared() override {}
    void showExportPath(const QString &) override {}
    void setCdrBarSkin(int) override {}
};
