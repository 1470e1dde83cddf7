/*
 * Logs each text twice, whole with its colour and cut.
 */
#include "RecordingDebugSink.h"

void RecordingDebugSink::append(const QString &text, quint32 colour)
{
    appended << qMakePair(text, colour);
    lines << text.chopped(2);
}
