#pragma once

#include "link/BackupSink.h"

#include <QIODevice>
#include <QString>

#include <memory>

// The file a backup writes its lines into. It holds SIM PINs, so it is created readable and
// writable by its owner alone before its first byte is written, also when it replaces a file.
class BackupFile final : public BackupSink
{
public:
    // Creates the file at path anew, owner-only; false when it cannot be created.
    bool create(const QString &path);
    // Writes the lines into device from here on; the file takes it over.
    void writeTo(std::unique_ptr<QIODevice> device);
    void close();

    bool isOpen() const override;
    bool writeLine(const QString &line) override;

private:
    std::unique_ptr<QIODevice> m_device;
};
