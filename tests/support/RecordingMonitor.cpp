/*
 * Logs each call by name through log(), which also writes to the shared log if one was given, and
 * keeps the data that status, statistics and label calls bring.
 */
#include "RecordingMonitor.h"

void RecordingMonitor::UpdateSimStatus(const QString &sKey, const QStringList &arrData)
{
    log(QStringLiteral("UpdateSimStatus ") + sKey);
    status.append({sKey, arrData});
}

void RecordingMonitor::updateSTS(const QStringList &arrData)
{
    log(QStringLiteral("updateSTS"));
    sts.append(arrData);
}

void RecordingMonitor::updateSTR(const QStringList &arrData)
{
    log(QStringLiteral("updateSTR"));
    str.append(arrData);
}

void RecordingMonitor::UpdateCDMA()
{
    log(QStringLiteral("UpdateCDMA"));
}

void RecordingMonitor::showCells(const QStringList &, const QString &sKey)
{
    // Only the key is logged; the cell data is dropped.
    log(QStringLiteral("showCells ") + sKey);
}

void RecordingMonitor::setEsnLabel(const QString &esn)
{
    log(QStringLiteral("setEsnLabel"));
    esnLabel = esn;
}

void RecordingMonitor::log(const QString &call)
{
    calls.append(call);
    if (m_sharedLog)
        m_sharedLog->append(call);
}
