#pragma once

#include "link/BackupSink.h"

#include <QIODevice>
#include <QString>

#include <memory>

// The file a backup writes its lines into. The lines go into "<name>.partial" beside the target,
// created anew and readable and writable by its owner alone before its first byte is written (it
// holds SIM PINs); only a complete backup replaces the target, so a backup that fails never
// destroys the last good one, and what it got is kept in the partial file.
class BackupFile final : public BackupSink
{
public:
    inline static const QString PartialSuffix = QStringLiteral(".partial");

    // Starts a backup of path: its partial file is created anew, owner-only; path itself is not
    // touched. False when the partial file cannot be created.
    bool create(const QString &path);
    // Writes the lines into device from here on; the file takes it over.
    void writeTo(std::unique_ptr<QIODevice> device);
    // Ends a complete backup: its lines replace the target. False when they could not; they are
    // kept in the partial file then.
    bool commit();
    // Ends a backup that is not complete: the target stays as it was.
    void close();

    QString target() const { return m_target; }
    QString partialPath() const { return m_target + PartialSuffix; }

    bool isOpen() const override;
    bool writeLine(const QString &line) override;

private:
    std::unique_ptr<QIODevice> m_device;
    QString m_target;
};
