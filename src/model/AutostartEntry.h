#pragma once

#include <QString>

// The per-user autostart entry that starts the console when the operator logs in: an XDG
// autostart file "<application name>.desktop" in the autostart folder of the user's
// configuration folder ($XDG_CONFIG_HOME honoured), whose Exec= line starts the running
// executable.
class AutostartEntry
{
public:
    static QString path();
    static bool exists();
    // Writes the entry through QSaveFile; false when it could not be saved (the old one stays).
    static bool write();
    // True when the entry is gone afterwards, also when there was none.
    static bool remove();
    // The Exec= value that starts program: the path quoted and escaped as a desktop entry needs
    // it, so no character of the path can add an argument or a field code.
    static QString execValue(const QString &program);
};
