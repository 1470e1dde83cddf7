#pragma once

class QSaveFile;

// Ends writing a whole file through QSaveFile, so that a failure leaves the old file as it was and
// is reported.
class WholeFile
{
public:
    // Replaces the old file by the new one; false, with the old file kept, when any byte did not
    // reach the new one.
    static bool commit(QSaveFile &file);
};
