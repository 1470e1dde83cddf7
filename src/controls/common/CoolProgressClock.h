#pragma once

#include "controls/common/CoolProgressRun.h"
#include "controls/common/StepClock.h"

#include <QObject>

// Runs a CoolProgressRun on real timers of the user-interface thread.
class CoolProgressClock : public QObject
{
    Q_OBJECT

public:
    explicit CoolProgressClock(QObject *parent = nullptr);

    CoolProgressRun &run() { return progress; }

private:
    CoolProgressRun progress;
    StepClock clock{progress.stepTimers()};
};
