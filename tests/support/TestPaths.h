#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>

// Every suite starts from an empty program folder of its own.
inline QString freshProgramFolder()
{
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    return folder.path();
}
