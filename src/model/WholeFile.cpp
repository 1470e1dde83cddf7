#include "model/WholeFile.h"

#include <QSaveFile>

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
