#pragma once

#include "monitor/Lamp.h"

#include <QString>
#include <QStringList>

#include <optional>

struct MonitorParts;
class PortCell;

// Applies one live-state record to the monitor's controls: the system lamps, a port's enable
// box and caption, a B-channel row, or an alarm. A record that names no cell, or whose
// code has no text where one is shown, ends there; what it had already changed stays.
class SimStatusUpdater
{
public:
    explicit SimStatusUpdater(MonitorParts &parts) : m(parts) {}

    void UpdateSimStatus(const QString &sKey, const QStringList &arrData);

private:
    struct Alarm
    {
        int sim = 0;
        QString code;
        double value = 0;
        QString p1, p2, p3;
    };

    void updateSystemLamps(const QStringList &fields);
    void updatePort(const QStringList &fields);
    void updateBChannel(const QStringList &fields);
    void updateAlarm(const QStringList &record);

    bool systemLampAlarm(const QString &code);
    void systemAlarm(const Alarm &alarm);
    void rowAlarm(const Alarm &alarm);
    void captionAlarm(const QString &port, const QString &bch);
    void captionColourAlarm(const Alarm &alarm);
    void portAlarm(PortCell &cell, const Alarm &alarm);
    void simAbsence(PortCell &cell);
    bool setLamps(PortCell &cell, const Alarm &alarm);
    void activeLook(PortCell &cell, const Alarm &alarm);
    bool codeEffect(PortCell &cell, const Alarm &alarm);
    bool callEffect(PortCell &cell, const Alarm &alarm);
    bool networkEffect(PortCell &cell, const Alarm &alarm);
    void showBts(PortCell &cell, const Alarm &alarm);
    void showSignal(PortCell &cell, const QString &p1);
    void registered(PortCell &cell, const QString &mark);
    void countCall(PortCell &cell);

    PortCell *cellAt(int port) const;
    std::optional<int> rowFromNumber(double number) const;
    static std::optional<int> portFromKey(const QString &key);
    static void setCaptionColour(PortCell &cell, bool enabled);

    MonitorParts &m;
};
