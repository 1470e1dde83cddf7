#include "mainwin/pages/CallsPage.h"

#include "link/Console.h"

CallsPage::CallsPage(Console &console, QWidget *parent)
    : PageFrame(console, 3, QStringLiteral("Call Report"), parent)
{
    console.callsPage.attach(*this);
}

CallsPage::~CallsPage()
{
    console.callsPage.detach(*this);
}

void CallsPage::pageShown()
{
    if (!console.data.Gateway.ESN.isEmpty() && !CallsListLoaded)
        rebuildCallsList(console.data.CDRDatabasePath);
}

// The page has no controls yet; with no list built, the list still counts as not loaded, and
// there is no countdown to restart or stop.
void CallsPage::showCdrSettings() {}
void CallsPage::rebuildCallsList(const QString &) {}
void CallsPage::RestartCDRTimer() {}
void CallsPage::CDRDownloadDone() {}

void CallsPage::clearCallsListLoaded()
{
    CallsListLoaded = false;
}
