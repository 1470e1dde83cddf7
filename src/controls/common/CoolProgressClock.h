#pragma once

#include "controls/common/CoolProgressRun.h"

#include <QObject>
#include <QTimer>

#include <array>

// Runs a CoolProgressRun on real timers of the user-interface thread: each QTimer follows one
// of the run's virtual timers and feeds its timeouts back as ticks.
class CoolProgressClock : public QObject
{
    Q_OBJECT

public:
    explicit CoolProgressClock(QObject *parent = nullptr);

    CoolProgressRun &run() { return progress; }

private:
    void follow(int m);

    CoolProgressRun progress;
    std::array<QTimer, CoolProgressRun::TimerCount> timers;
};
