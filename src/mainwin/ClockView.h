#pragma once

#include "mainwin/ClockCaptions.h"

// A window's clock labels lblHoure, lblMinute, lblSecond and lblDate: read back as they are
// shown, written as a whole.
class ClockView
{
public:
    virtual ~ClockView() = default;

    virtual ClockCaptions clockCaptions() const = 0;
    virtual void setClockCaptions(const ClockCaptions &captions) = 0;
};
