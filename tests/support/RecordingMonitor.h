#pragma once

#include "link/MonitorSink.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A monitor window that shows nothing. It keeps what the status, statistics and label calls
// brought and logs every call in order ("UpdateSimStatus PRT", "updateSTS", "showCells CLM",
// "setEsnLabel"...). Given a log shared with other fakes, it writes each call there too, so a
// test sees the order across windows.
class RecordingMonitor : public MonitorSink
{
public:
    using Update = QPair<QString, QStringList>;

    RecordingMonitor() = default;
    explicit RecordingMonitor(QStringList &sharedLog) : m_sharedLog(&sharedLog) {}

    void UpdateSimStatus(const QString &sKey, const QStringList &arrData) override;
    void updateSTS(const QStringList &arrData) override;
    void updateSTR(const QStringList &arrData) override;
    void UpdateCDMA() override;
    void showCells(const QStringList &arrData, const QString &sKey) override;
    void setEsnLabel(const QString &esn) override;

    QStringList calls;
    QList<Update> status; // UpdateSimStatus
    QList<QStringList> sts;
    QList<QStringList> str;
    QString esnLabel;

private:
    void log(const QString &call);

    QStringList *m_sharedLog = nullptr;
};
