#pragma once

#include <QProcess>
#include <QString>

// Other programs that have read the call-record database at path and hold it open while this
// lives: another connection of this process and the sqlite3 tool in a process of its own.
class OtherReaders
{
public:
    explicit OtherReaders(const QString &path);
    ~OtherReaders();
    OtherReaders(const OtherReaders &) = delete;
    OtherReaders &operator=(const OtherReaders &) = delete;

    // Both have read the file and hold it open.
    bool reading() const { return connected && opened; }

private:
    bool toolHasTheFile() const;

    QString path;
    QProcess tool;
    bool connected = false;
    bool opened = false;
};
