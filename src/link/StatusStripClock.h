#pragma once

#include "controls/common/StepClock.h"
#include "link/StatusStripRun.h"

#include <QObject>
#include <QTimer>

// Runs a StatusStripRun on real timers of the user-interface thread: its step timers on a
// StepClock, and one QTimer for the animation that follows the run's state and feeds its
// timeouts back.
class StatusStripClock : public QObject
{
    Q_OBJECT

public:
    explicit StatusStripClock(QObject *parent = nullptr);

    StatusStripRun &run() { return strip; }

private:
    void followAnimation();

    StatusStripRun strip;
    StepClock clock{strip.stepTimers()};
    QTimer animation;
};
