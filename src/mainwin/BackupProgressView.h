#pragma once

#include <QString>

// What the backup job's steps need of the backup window (frmBackup): its bar prgStatus and the
// label lblCount.
class BackupProgressView
{
public:
    virtual ~BackupProgressView() = default;

    virtual int backupBarMaximum() const = 0;
    // A step: the bar's value and the text of lblCount.
    virtual void setBackupProgress(int value, const QString &countText) = 0;
};

// No backup window: a bar of maximum 0, whose steps show nowhere.
class NoBackupProgressView final : public BackupProgressView
{
public:
    int backupBarMaximum() const override { return 0; }
    void setBackupProgress(int, const QString &) override {}
};
