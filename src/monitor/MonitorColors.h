#pragma once

#include <QString>

// The four port-state colours the monitor paints its cells with, each the decimal text of a
// 0x00BBGGRR value as Setting.xml "Colors" holds it.
struct MonitorColors
{
    QString active;
    QString notActive;
    QString connected;
    QString problem;

    static MonitorColors defaults();
    // A key that is missing, or holds anything but a whole number 0 to 16777215, takes its
    // default; the file is never written here.
    static MonitorColors load(const QString &settingsPath);
    // All four keys, every time.
    bool save(const QString &settingsPath) const;

    static bool isColourText(const QString &text);
    // The 0x00BBGGRR value of a colour text; 0 for a text that is none.
    static unsigned value(const QString &text);

    bool operator==(const MonitorColors &) const = default;
};
