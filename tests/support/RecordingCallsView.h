#pragma once

#include "cdr/CdrRec.h"
#include "link/Console.h"
#include "mainwin/CallsPageView.h"

#include <QStringList>

// A calls page without widgets: it passes the download's handlers on as the page does and
// records what the list is told.
struct RecordingCallsView : CallsPageView
{
    explicit RecordingCallsView(Console &console) : console(console)
    {
        console.callsPage.attach(*this);
    }
    ~RecordingCallsView() override { console.callsPage.detach(*this); }

    void rebuildCallsList(const QString &) override {}
    void RestartCDRTimer() override { console.cdrDownload.RestartCDRTimer(); }
    void CDRDownloadDone() override { console.cdrDownload.CDRDownloadDone(); }
    void clearCallsListLoaded() override {}
    void callRecordStored(const CdrRec &record, const QString &) override
    {
        stored.append(record.values().join(u','));
    }
    void callsCleared() override { ++cleared; }
    void showExportPath(const QString &path) override { exportPaths.append(path); }
    void setCdrBarSkin(int) override {}

    Console &console;
    QStringList stored;
    int cleared = 0;
    QStringList exportPaths;
};
