#pragma once

#include <QString>

// The backup file of a running backup job. Only the backup job opens and closes it.
class BackupSink
{
public:
    virtual ~BackupSink() = default;
    virtual bool isOpen() const = 0;
    // Writes one line followed by CR LF; false when it could not be written.
    virtual bool writeLine(const QString &line) = 0;
};

// No backup window: no backup file is open.
class NoBackupSink final : public BackupSink
{
public:
    bool isOpen() const override { return false; }
    bool writeLine(const QString &) override { return false; }
};
