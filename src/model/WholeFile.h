#pragma once

class QSaveFile;

// The two ends of writing a whole file through QSaveFile, so that a failure leaves the old file
// as it was and is reported.
class WholeFile
{
public:
    // Opens file for writing, owner-only when it lies in the program folder.
    static bool open(QSaveFile &file);
    // Replaces the old file by the new one; false, with the old file kept, when any byte did not
    // reach the new one.
    static bool commit(QSaveFile &file);
};
