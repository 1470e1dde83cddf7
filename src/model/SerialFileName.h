#pragma once

#include <QString>

// A gateway's serial number as part of the names of its files. The serial number
// comes from the gateway, so it is reduced to ASCII letters, digits, '-' and '_'
// (anything else becomes '_') before it names a file: no separator, no "..", no
// control character ever reaches a path, and every path built here stays inside
// the program folder.
class SerialFileName
{
public:
    // File names hold at most 255 bytes on the common file systems; the longest
    // name built from a serial number, "groups" + serial + ".dat", must fit.
    static constexpr int MaxLength = 255 - 10;

    // The serial number reduced for file names and cut to MaxLength characters.
    // An empty result means that there is no serial number.
    static QString reduce(const QString &serial);

    // The gateway's call-record database: <program folder>/Data/CDR<serial>.db,
    // or <program folder>/CDR_NO_ESN.db while there is no serial number.
    static QString CDRDatabasePath(const QString &serial);

    // The gateway's groups file, relative to the program folder:
    // Data/groups<serial>.dat, or the start-up file Data/groups.grp while there is
    // no serial number.
    static QString GroupsFilePath(const QString &serial);
};
