#pragma once

#include <QString>
#include <QStringList>

// The live update dispatcher: puts what the gateway reports straight onto the
// open windows (clock labels, allocation mode, time-slot rows, monitor). It only
// changes controls, never the gateway data record.
class LiveUpdateSink
{
public:
    virtual ~LiveUpdateSink() = default;
    // sKey: "CLK", "SEL", "PRT", "BCH", "ALR", "SYS", "SIM", "CLM", "CLN" or "STATUS".
    virtual void RealTimeUpdate(const QString &sKey, const QStringList &fields) = 0;
};

// No dispatcher: the live updates go nowhere.
class NoLiveUpdateSink final : public LiveUpdateSink
{
public:
    void RealTimeUpdate(const QString &, const QStringList &) override {}
};
