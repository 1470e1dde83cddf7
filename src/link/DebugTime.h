#pragma once

#include <QString>

// The time before a line in the debug view, for received lines and sent commands alike, so one
// view never mixes two formats.
namespace DebugTime {

// The time of day in the system's time format, without the zone, which the view has no use for.
QString timeOfDay();

} // namespace DebugTime
