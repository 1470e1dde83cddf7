#pragma once

#include "link/Attached.h"
#include "link/DebugSink.h"
#include "link/LineCutter.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

class LineConsumer;

// The console's one connection to the gateway, over a serial device or TCP. It opens
// and closes the link, sends command lines, cuts the received text into lines and
// hands each to the line consumer (the answer parser) through AnalyzeCmd.
class CSpooling : public QObject
{
    Q_OBJECT

public:
    // Link state codes of onSplAction.
    enum SplCode
    {
        SplConnected = 1,
        SplPeerClosed = 2,
        SplSocketError = 3,
        SplSendComplete = 4,
        SplDsrChanged = 6,
        SplComOpenFailed = 7,
    };

    explicit CSpooling(QObject *parent = nullptr);
    ~CSpooling() override;

    // Binds the serial device (a device name or path, e.g. "/dev/ttyUSB0") with the
    // settings text "baud,parity,data bits,stop bits". An open port is closed first;
    // the port is not opened here. A settings text that does not parse is noted and
    // changes nothing else.
    void InitCOM(const QString &device, const QString &strComSet = QStringLiteral("115200,n,8,1"));
    // Binds the TCP peer; a port text that is not a number gives 0. Opens nothing and
    // leaves a connected socket as it is.
    void InitNET(const QString &sIP, const QString &sPort);
    bool isConnected() const;
    // Opens the link; the outcome arrives as onSplAction.
    void FillBuffer();
    // Sends strCmd and one CR. A command holding a CR or a NUL is refused and noted,
    // since it would change the shape of what the gateway receives.
    void SendCommand(const QString &strCmd, bool fRemote = false);
    // Closes the link; a local close raises no event.
    void Disconnect();
    // Writes the bytes as they are, without a CR or an echo, to the serial port; over TCP
    // or with the link down nothing is written. True when they were handed to the port.
    bool writeRaw(const QByteArray &bytes);
    // Hands a received line to the line consumer.
    void AnalyzeCmd(const QString &strLine, bool fShowInDBG);

    // "", "COM" or "NET".
    QString ConnectMode() const { return m_connectMode; }
    // The port number 1 to 32 of a board (1 to 8) and position (1 to 4).
    static int PortIndex(int module, int channel) { return (module - 1) * 4 + channel; }

    void setLineConsumer(LineConsumer *consumer) { m_consumer = consumer; }
    void setDebugSink(DebugSink *sink) { sink ? m_debug.attach(*sink) : m_debug.clear(); }
    // The answer parser reports the outcome of a write through this.
    void raiseWriteResult(bool isOK) { emit WriteResult(isOK); }

signals:
    void onSplAction(int splCode);
    void WriteResult(bool isOK);

private:
    void openSocket();
    void openSerial();
    void closeSerial();
    void receive(QIODevice *device);
    void cutChunk(const QByteArray &chunk);
    void socketErrorOccurred(QAbstractSocket::SocketError error);
    void socketDisconnected();
    void endSocket(int splCode);
    void serialErrorOccurred(QSerialPort::SerialPortError error);
    std::optional<bool> readDsr();
    void pollDsr();
    void echo(const QString &strCmd, bool fRemote);
    void note(const QString &text);

    QString m_connectMode;
    QString m_host = QStringLiteral("127.0.0.1");
    quint16 m_port = 4001;
    LineCutter m_cutter;
    QTcpSocket m_socket;
    QSerialPort m_serial;
    QTimer m_dsrPoll;
    bool m_dsr = false;
    bool m_serialUnsupported = false;
    // Socket events count only between our connect request and the first close.
    bool m_socketLive = false;
    // A chunk is being cut; further input waits so that lines keep their order.
    bool m_receiving = false;
    // A peer close or error that arrived while a chunk was being cut.
    int m_pendingSocketEnd = 0;
    LineConsumer *m_consumer = nullptr;
    Attached<DebugSink, NoDebugSink> m_debug;
};
