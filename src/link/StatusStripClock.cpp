/*
 * Lets the strip's own state start and stop the animation timer, and hands each timeout back to
 * the strip as one frame.
 */
#include "link/StatusStripClock.h"

StatusStripClock::StatusStripClock(QObject *parent) : QObject(parent)
{
    animation.setInterval(StatusStripRun::AnimationInterval);
    connect(&animation, &QTimer::timeout, &strip, &StatusStripRun::animate);
    connect(&strip, &StatusStripRun::animationChanged, this, &StatusStripClock::followAnimation);
}

void StatusStripClock::followAnimation()
{
    if (strip.animationRunning())
        animation.start();
    else
        animation.stop();
}
