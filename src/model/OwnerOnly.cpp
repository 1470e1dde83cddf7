/*
 * Restricts folders and files to their owner by setting permissions through Qt; paths outside the
 * program folder pass through prepare untouched.
 */
#include "model/OwnerOnly.h"

#include "model/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool OwnerOnly::makeFolder(const QString &path)
{
    return QDir().mkpath(path) && QFile::setPermissions(path, FolderAccess);
}

bool OwnerOnly::prepare(const QString &path)
{
    if (!inProgramFolder(path))
        return true;
    QFile file(path);
    if (!file.exists())
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, FileAccess);
    return file.setPermissions(FileAccess);
}

bool OwnerOnly::inProgramFolder(const QString &path)
{
    const QString root = QFileInfo(AppPaths::programFolder()).canonicalFilePath();
    // The folder is resolved rather than the file, because canonicalFilePath is empty for a file
    // that does not exist yet.
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    // The added slash keeps a sibling out: "/a/app2" is not below "/a/app".
    return !root.isEmpty() && !folder.isEmpty() &&
           (folder == root || folder.startsWith(root + u'/'));
}
