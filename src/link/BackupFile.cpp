#include "link/BackupFile.h"

#include <QFile>
#include <QFileInfo>

bool BackupFile::create(const QString &path)
{
    close();
    // A file opened with truncation would keep the old file's permissions; a new one gets ours.
    if (QFileInfo(path).isFile() && !QFile::remove(path))
        return false;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    writeTo(std::move(file));
    return true;
}

void BackupFile::writeTo(std::unique_ptr<QIODevice> device)
{
    close();
    m_device = std::move(device);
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
