#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// Reads a command file line by line. Lines end at CR LF, CR or LF; the last line needs no end.
// Bytes map 1:1 to characters (Latin-1), so every byte reaches the gateway as it was.
class CommandFileLines
{
public:
    using LineHandler = std::function<void(QString line)>;

    // Hands each line to `handler`, in order, reading the device from its current position to its
    // end. False when the device cannot be read to its end or a line holds a NUL byte; the lines
    // handed over before that are part of a damaged file. failure() says why and where.
    bool read(QIODevice &device, const LineHandler &handler);

    // "line N: reason" of the last failed read.
    QString failure() const { return m_failure; }

private:
    bool take(const char *data, qsizetype size, const LineHandler &handler);
    void deliver(const char *bytes, qsizetype size, const LineHandler &handler);
    bool fail(const QString &reason);

    QByteArray m_pending;
    bool m_afterCr = false;
    int m_lineNumber = 0;
    QString m_failure;
};
