/*
 * Stores each update, then notes its key in any shared log.
 */
#include "RecordingLiveUpdate.h"

void RecordingLiveUpdate::RealTimeUpdate(const QString &sKey, const QStringList &fields)
{
    updates.append({sKey, fields});
    if (m_sharedLog)
        m_sharedLog->append(QStringLiteral("RealTimeUpdate ") + sKey);
}
