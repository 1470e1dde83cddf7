#include "mainwin/pages/TimeSlotPage.h"

#include "link/Console.h"

TimeSlotPage::TimeSlotPage(Console &console, QWidget *parent)
    : PageFrame(console, 7, QStringLiteral("B-Ch / Port"), parent)
{}

void TimeSlotPage::pageShown()
{
    if (console.data.Gateway.tslPort(1, 1).Enabled.isEmpty() && console.link.isConnected())
        refreshTimeSlotTab();
    else
        FillTslTab();
}

// The tabs, grids and map are not there yet.
void TimeSlotPage::FillTslTab() {}
void TimeSlotPage::InitTslGrids() {}
void TimeSlotPage::DrawTslMap() {}
void TimeSlotPage::clearTimeSlotTables() {}
void TimeSlotPage::refreshTimeSlotTab() {}
