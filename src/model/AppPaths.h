#pragma once

#include <QString>

// Where the console keeps its files: the per-user data folder stands in for the
// program folder, because an installed binary's folder is not writable.
class AppPaths
{
public:
    // The program folder, created when missing and kept owner-only. Tests point it elsewhere
    // through XDG_DATA_HOME, which QStandardPaths honours.
    static QString programFolder();
    // The one data folder below the program folder ("Data"), created when missing and kept
    // owner-only.
    static QString dataFolder();
    static QString settingsFile(); // Setting.xml
    static QString historyFile();  // Data.xml
};
