#pragma once

#include <QString>
#include <QStringList>

// What the answer parser hands straight to the monitor window. The monitor
// implements it; without a monitor these lines change only the data record.
class MonitorSink
{
public:
    virtual ~MonitorSink() = default;

    // "PRT", "BCH", "ALR" (alarm record of seven texts) or "SYS".
    virtual void UpdateSimStatus(const QString &sKey, const QStringList &arrData) = 0;
    virtual void updateSTS(const QStringList &arrData) = 0;
    virtual void updateSTR(const QStringList &arrData) = 0;
    virtual void UpdateCDMA() = 0;
    // "CLM" serving cell or "CLN" neighbour cells.
    virtual void showCells(const QStringList &arrData, const QString &sKey) = 0;
    virtual void setEsnLabel(const QString &esn) = 0;
};

// No monitor window.
class NoMonitorSink final : public MonitorSink
{
public:
    void UpdateSimStatus(const QString &, const QStringList &) override {}
    void updateSTS(const QStringList &) override {}
    void updateSTR(const QStringList &) override {}
    void UpdateCDMA() override {}
    void showCells(const QStringList &, const QString &) override {}
    void setEsnLabel(const QString &) override {}
};
