#pragma once

#include "link/StatusStripRun.h"

#include <QObject>
#include <QTimer>

#include <array>

// Runs a StatusStripRun on real timers of the user-interface thread: one QTimer for each step
// timer that can tick (0 to 3) and one for the animation, each following the run's state and
// feeding its timeouts back.
class StatusStripClock : public QObject
{
    Q_OBJECT

public:
    explicit StatusStripClock(QObject *parent = nullptr);

    StatusStripRun &run() { return strip; }

private:
    static constexpr int TickingTimers = 4;

    void follow(int index);
    void followAnimation();

    StatusStripRun strip;
    std::array<QTimer, TickingTimers> timers;
    QTimer animation;
};
