#pragma once

#include "mainwin/pages/PageFrame.h"

// framMenu(7): the time-slot page (the port/B-channel map, number tables, DELA tables).
class TimeSlotPage : public PageFrame
{
    Q_OBJECT

public:
    TimeSlotPage(Console &console, QWidget *parent);

    // Shown: read from the gateway while its time-slot records are unread, else filled.
    void pageShown() override;
    // The time-slot, prefix and DELA tabs from their records.
    void FillTslTab();
    // Start-up: the grids and the port/B-channel map.
    void InitTslGrids();
    void DrawTslMap();
    // Forgets what the tables show of the previous gateway.
    void clearTimeSlotTables();

private:
    // The reads of the selected tab.
    void refreshTimeSlotTab();
};
