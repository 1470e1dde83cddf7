#pragma once

#include <QList>
#include <QStringList>

// A port status answer as the alarm records the monitor applies in turn: the network state,
// the signal, the BTS, and, with a SIM reporting "40", its counter, network identity, SIM
// ready and the call state. Each record is {module, channel, SIM, code, p1, p2, p3}; a
// record keeps the parameters of the one before where it sets none. An answer whose port key
// does not begin with two digits gives none.
class StsRecords
{
public:
    static QList<QStringList> build(const QStringList &fields);
};

// The "Total calls minute:" caption from the ports' "Count:MMMMM:SS" captions.
class TotalCounter
{
public:
    static QString total(const QStringList &limitCaptions);
};
