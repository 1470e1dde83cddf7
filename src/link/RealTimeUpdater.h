#pragma once

#include "link/Attached.h"
#include "link/LiveUpdateSink.h"
#include "link/TslLiveSink.h"

#include <QString>
#include <QStringList>

class Console;

// The live update dispatcher: puts what the gateway reports straight onto the open windows (the
// clock labels, date picker and weekday list of the main window, the monitor's clock labels and
// allocation caption, the time-slot page's rows, the monitor's records and cell viewer). It reads
// the data record but never changes it. Registers itself as the console's live update sink for
// its lifetime.
//
// An update that meets a value no control can take (a port or B-channel outside the rows, a date
// the picker refuses, a weekday outside the list, a text that is not a number where one is
// needed) ends there: what was written before stays.
class RealTimeUpdater : public LiveUpdateSink
{
public:
    explicit RealTimeUpdater(Console &console);
    ~RealTimeUpdater() override;
    RealTimeUpdater(const RealTimeUpdater &) = delete;
    RealTimeUpdater &operator=(const RealTimeUpdater &) = delete;

    void RealTimeUpdate(const QString &sKey, const QStringList &fields) override;

    // The time-slot page, once it is there; null: its part of an update is passed over.
    void setTimeSlotPage(TslLiveSink *page) { page ? tslPage.attach(*page) : tslPage.clear(); }

    // The monitor's allocation caption for a mode, empty for a mode without one.
    static QString allocationCaption(double mode);

private:
    static QString field(const QStringList &fields, int i);
    static long long wholeNumber(const QString &text);

    void clock(const QStringList &fields);
    void datePicker(const QStringList &fields);
    void allocation(const QStringList &fields);
    void port(const QStringList &fields);
    void channel(const QStringList &fields);
    void toMonitor(const QString &sKey, const QStringList &fields);

    Console &console;
    Attached<TslLiveSink, NoTslLiveSink> tslPage;
};
