#pragma once

#include "mainwin/CallsPageView.h"
#include "mainwin/pages/PageFrame.h"

// framMenu(3): the calls list of the gateway's call-record database and the call-record
// settings. It is the console's calls page view from its creation on.
class CallsPage : public PageFrame, public CallsPageView
{
    Q_OBJECT

public:
    CallsPage(Console &console, QWidget *parent);
    ~CallsPage() override;

    // Shown with a gateway known: the list is built once per gateway.
    void pageShown() override;
    // Start-up: the call-record settings on the page.
    void showCdrSettings();

    void rebuildCallsList(const QString &databasePath) override;
    void RestartCDRTimer() override;
    void CDRDownloadDone() override;
    void clearCallsListLoaded() override;

private:
    bool CallsListLoaded = false;
};
