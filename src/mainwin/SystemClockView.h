#pragma once

#include "mainwin/ClockView.h"

#include <QDate>

// The system page's clock: its labels, the date picker dtpDate and the weekday list cmbDay.
class SystemClockView : public ClockView
{
public:
    // A valid date.
    virtual void setDtpDate(const QDate &date) = 0;
    // 0 Sunday to 6 Saturday.
    virtual void setCmbDay(int index) = 0;
};

// No system page.
class NoSystemClockView final : public SystemClockView
{
public:
    ClockCaptions clockCaptions() const override { return {}; }
    void setClockCaptions(const ClockCaptions &) override {}
    void setDtpDate(const QDate &) override {}
    void setCmbDay(int) override {}
};
