#include "model/WholeFile.h"

#include "model/OwnerOnly.h"

#include <QSaveFile>

bool WholeFile::open(QSaveFile &file)
{
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The temporary file takes the permissions here; the commit keeps them.
    if (OwnerOnly::inProgramFolder(file.fileName()) &&
        !file.setPermissions(OwnerOnly::FileAccess)) {
        file.cancelWriting();
        return false;
    }
    return true;
}

// commit() alone misses a failed flush of the last buffered bytes (a disk that filled up) and
// would put a cut file in place of the old one.
bool WholeFile::commit(QSaveFile &file)
{
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
