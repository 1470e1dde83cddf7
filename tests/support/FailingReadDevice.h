#pragma once

#include <QBuffer>
#include <QByteArray>

#include <limits>

// A device that holds bytes, hands them out at most `piece` at a time, and fails to read past the
// first `good` of them, as a file on a disk that gives up part-way.
class FailingReadDevice : public QBuffer
{
public:
    explicit FailingReadDevice(const QByteArray &bytes,
                               qint64 good = std::numeric_limits<qint64>::max(),
                               qint64 piece = std::numeric_limits<qint64>::max())
        : m_bytes(bytes), m_good(good), m_piece(piece)
    {
        setBuffer(&m_bytes);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (pos() >= m_good)
            return -1;
        return QBuffer::readData(data, qMin(qMin(maxSize, m_piece), m_good - pos()));
    }

private:
    QByteArray m_bytes;
    qint64 m_good;
    qint64 m_piece;
};
