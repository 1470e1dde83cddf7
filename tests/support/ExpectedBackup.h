/*
 * Computes the backup a test can compare with, straight from the emulator's state and not from its
 * answers. expectedBackupLines combines the fields of EmulatedSettings with the tables of
 * EmulatedTimeSlots, and backupBytes gives the lines their file form. The prefix, access and DELA
 * tables do not appear in it.
 */
#pragma once

#include "GatewayEmulator.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

// The backup of "All data" that the emulated gateway's state gives, line by line: each answer
// turned into the command that restores it, in the order of the reads.
inline QStringList expectedBackupLines(GatewayEmulator &gateway)
{
    // The channel table has 32 entries, but only the first 30 belong in the backup.
    constexpr int BChannels = 30;
    EmulatedSettings &settings = gateway.settings();
    EmulatedTimeSlots &tables = gateway.timeSlots();
    // Only the lowest bit of the flag is written back: "3" becomes "1" and "2" becomes "0".
    const auto bit = [](const QString &flags) { return QString::number(flags.toInt() & 1); };
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
    QStringList lines;
    // The closing comma adds one empty field after the module's own fields.
    for (int port = 1; port <= EmulatedSettings::Ports; ++port)
        lines << "C_MOD" + EmulatedSettings::portKey(port) + u',' +
                     settings.module(port).join(u',') + u',';
    for (int port = 1; port <= EmulatedSettings::Ports; ++port) {
        for (int slot = 1; slot <= EmulatedSettings::Slots; ++slot)
            lines << "C_SIM" + EmulatedSettings::portKey(port) + QString::number(slot) + u',' +
                         settings.sim(port, slot).join(u',');
    }
    for (int port = 1; port <= EmulatedSettings::Ports; ++port) {
        const EmulatedTimeSlots::Port &p = tables.ports[port - 1];
        lines << "C_PRT" + EmulatedSettings::portKey(port) + u',' + bit(p.enabled) + u',' + p.bch +
                     u',' + p.group;
    }
    lines << "C_CCC" + QStringList(tables.causes.begin(), tables.causes.end()).join(u',');
    lines << "C_WTP" + tables.waitingTime << "C_SEL" + tables.mode;
    lines << "C_EDN00," + tables.numModMode;
    for (int j = 1; j <= 16; ++j)
        lines << "C_EDN" + two(j) + u',' + tables.numModif[j - 1][0] + u',' +
                     tables.numModif[j - 1][1];
    // The channel number is written without padding, "C_BCH1", unlike the two-digit "C_EDN01"
    // rows.
    for (int n = 1; n <= BChannels; ++n) {
        const EmulatedTimeSlots::Channel &c = tables.channels[n - 1];
        lines << "C_BCH" + QString::number(n) + u',' + bit(c.enabled) + u',' + c.number;
    }
    // The clock is read once so that date, weekday and time agree. Qt counts Monday as 1 and
    // Sunday as 7; the formula makes Sunday 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
    const QDateTime now = gateway.clock();
    lines << "C_CLK" + now.toString(QStringLiteral("dd,MM,yy,")) +
                 QString::number(now.date().dayOfWeek() % 7 + 1) +
                 now.toString(QStringLiteral(",hh,mm"));
    lines << "C_ISD" + settings.isdn().join(u',');
    return lines;
}

// The bytes of a backup file of these lines.
inline QByteArray backupBytes(const QStringList &lines)
{
    QByteArray bytes;
    // Every line ends in CR LF, the last one too.
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}
