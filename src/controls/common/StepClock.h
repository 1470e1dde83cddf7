#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class StepTimers;

// Runs a row of step timers on real timers of the user-interface thread: one QTimer per step
// timer, started anew at each change of it and feeding its timeouts back as ticks.
class StepClock : public QObject
{
    Q_OBJECT

public:
    explicit StepClock(StepTimers &steps, QObject *parent = nullptr);

private:
    void follow(int index);

    StepTimers &steps;
    std::vector<std::unique_ptr<QTimer>> timers;
};
