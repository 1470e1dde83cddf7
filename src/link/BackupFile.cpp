#include "link/BackupFile.h"

#include "model/OwnerOnly.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

bool BackupFile::create(const QString &path)
{
    close();
    m_target = path;
    const QString partial = partialPath();
    // A file opened with truncation would keep the old file's permissions; a new one gets ours.
    if (QFileInfo(partial).isFile() && !QFile::remove(partial))
        return false;
    auto file = std::make_unique<QFile>(partial);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly::FileAccess))
        return false;
    writeTo(std::move(file));
    return true;
}

void BackupFile::writeTo(std::unique_ptr<QIODevice> device)
{
    close();
    m_device = std::move(device);
}

// The lines reach the disk before they take the target's name, so a crash leaves either the old
// backup or the new one there, never a cut one.
bool BackupFile::commit()
{
    if (!isOpen())
        return false;
    auto *file = qobject_cast<QFile *>(m_device.get());
    const bool onDisk = file != nullptr;
    const bool synced = !onDisk || (file->flush() && ::fsync(file->handle()) == 0);
    close();
    if (!onDisk)
        return synced;
    return synced && std::rename(QFile::encodeName(partialPath()).constData(),
                                 QFile::encodeName(m_target).constData()) == 0;
}

void BackupFile::close()
{
    if (m_device)
        m_device->close();
    m_device.reset();
}

bool BackupFile::isOpen() const
{
    return m_device && m_device->isOpen();
}

// Each line reaches the disk as it is written, so a job that ends badly keeps what it got.
bool BackupFile::writeLine(const QString &line)
{
    if (!isOpen())
        return false;
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (m_device->write(bytes) != bytes.size())
        return false;
    auto *file = qobject_cast<QFileDevice *>(m_device.get());
    return !file || file->flush();
}
