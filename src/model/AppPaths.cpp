#include "model/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

QString AppPaths::programFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString AppPaths::dataFolder()
{
    const QString folder = QDir(programFolder()).filePath(QStringLiteral("Data"));
    QDir().mkpath(folder);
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
