#pragma once

#include "mainwin/ClockView.h"

#include <QString>

// The monitor window's clock labels and its allocation-mode caption lblSYS_Status. The monitor
// attaches it once loaded; it must not be created for this.
class MonitorCaptions : public ClockView
{
public:
    virtual void setSysStatus(const QString &caption) = 0;
};

// No monitor loaded: reading gives empty captions, writing does nothing.
class NoMonitorCaptions final : public MonitorCaptions
{
public:
    ClockCaptions clockCaptions() const override { return {}; }
    void setClockCaptions(const ClockCaptions &) override {}
    void setSysStatus(const QString &) override {}
};
