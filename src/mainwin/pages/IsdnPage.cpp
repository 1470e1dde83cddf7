#include "mainwin/pages/IsdnPage.h"

#include "link/Console.h"

IsdnPage::IsdnPage(Console &console, QWidget *parent)
    : PageFrame(console, 1, QStringLiteral("ISDN Setting"), parent)
{}

void IsdnPage::pageShown()
{
    if (!console.link.isConnected())
        return;
    if (!console.data.Gateway.Isdn.MaxCalls.isEmpty())
        ShowIsdnSettings();
    else
        startRead({{QStringLiteral("R_ISD"), QStringLiteral("ISDN")},
                   {QStringLiteral("R_SYS"), QStringLiteral("System version")}});
}

// The page has no controls yet.
void IsdnPage::ShowIsdnSettings() {}
