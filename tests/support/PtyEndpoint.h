#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The gateway's end of a pseudo-terminal pair: the console opens slavePath() as its
// serial device. We keep a slave descriptor of our own open, so the master never
// reads as hung up while the console has the device closed.
class PtyEndpoint : public QObject
{
    Q_OBJECT

public:
    explicit PtyEndpoint(QObject *parent = nullptr);
    ~PtyEndpoint() override;

    bool open();
    void close();
    // Closes our end only, as a pulled cable: the console's device reads as hung up.
    // Our slave descriptor stays open until close(), so the device's number is not
    // handed to another pty while the console still holds it.
    void hangUp();
    QString slavePath() const { return m_slavePath; }
    void write(const QByteArray &bytes);

signals:
    void received(const QByteArray &bytes);

private:
    void readMaster();
    void flush();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QSocketNotifier *m_readNotifier = nullptr;
    // The console reads on the same thread, so what the pty cannot take yet waits here.
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_outgoing;
};
