/*
 * Keeps each line and folds its flag into both totals before calling onLine.
 */
#include "RecordingLineConsumer.h"

void RecordingLineConsumer::analyzeLine(const QString &line, bool showInDebug)
{
    lines << line;
    anyShownInDebug = anyShownInDebug || showInDebug;
    allShownInDebug = allShownInDebug && showInDebug;
    if (onLine)
        onLine(line);
}
