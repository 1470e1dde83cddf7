/*
 * Passes the parent on; the header's member initialisers join clock and run.
 */
#include "controls/common/CoolProgressClock.h"

CoolProgressClock::CoolProgressClock(QObject *parent) : QObject(parent) {}
