#pragma once

#include <QFileDevice>
#include <QString>

// The program folder holds the credential's hash, SIM PINs and call records, so the folder and
// every file the console writes into it are its owner's alone. A new file would take the umask's
// permissions and a replaced one the old file's, so the writers set them before the first byte.
// Files written elsewhere (an export to a folder another account reads) keep the usual ones.
class OwnerOnly
{
public:
    static constexpr QFileDevice::Permissions FileAccess =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    static constexpr QFileDevice::Permissions FolderAccess = FileAccess | QFileDevice::ExeOwner;

    // Creates the folder (with its missing parents) and makes it owner-only; false when no such
    // folder is there afterwards.
    static bool makeFolder(const QString &path);
    // For a file another library creates and writes (the call-record database): one in the
    // program folder is created empty when missing and made owner-only, so the files the library
    // adds beside it take its permissions. False when that failed.
    static bool prepare(const QString &path);
    // Whether the folder of path is the program folder or lies below it, links followed.
    static bool inProgramFolder(const QString &path);
};
