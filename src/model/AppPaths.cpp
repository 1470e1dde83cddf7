/*
 * Builds the file locations on the per-user application data folder. Each lookup goes through
 * programFolder, which asks for that folder to be made first, so callers need no separate setup
 * step.
 */
#include "model/AppPaths.h"

#include "model/OwnerOnly.h"

#include <QDir>
#include <QStandardPaths>

QString AppPaths::programFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    OwnerOnly::makeFolder(folder);
    return folder;
}

QString AppPaths::dataFolder()
{
    const QString folder = QDir(programFolder()).filePath(QStringLiteral("Data"));
    OwnerOnly::makeFolder(folder);
    return folder;
}

QString AppPaths::settingsFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("Setting.xml"));
}

QString AppPaths::historyFile()
{
    return QDir(programFolder()).filePath(QStringLiteral("Data.xml"));
}
