#pragma once

#include <QString>
#include <QStringList>

// The serial devices the console offers: the machine's serial ports by name, in natural order
// ("ttyS2" before "ttyS10"), at most twelve, as the connection dialog lists them.
class SerialDeviceList
{
public:
    static constexpr int MaxDevices = 12;

    static QStringList available();
    // The device a stored "CComNum" names: a device name or path as it is; an older number n
    // picks entry n of devices (1 is the first); empty when it names none.
    static QString resolve(const QString &stored, const QStringList &devices = available());
};
