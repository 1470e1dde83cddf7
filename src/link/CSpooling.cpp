/*
 * Carries commands and answers over one link, either a TCP socket or a serial port. InitNET or
 * InitCOM selects the transport, FillBuffer opens it and Disconnect closes it. Received bytes go
 * through receive and cutChunk into the line cutter, and each line it cuts is handed to the
 * consumer; changes of the link go out as onSplAction codes. Handling a line may run a nested
 * event loop, so m_receiving keeps a second cut from starting, and m_pendingSocketEnd holds back a
 * socket's end until the running cut is done. m_socketLive lets each connection report its end
 * once at most.
 */
#include "link/CSpooling.h"

#include "link/DebugSink.h"
#include "link/DebugTime.h"
#include "link/LineConsumer.h"
#include "link/LinkMode.h"
#include "link/PinMask.h"

#include <QHash>
#include <QScopedValueRollback>

#include <utility>

namespace {

// The echo colours as 0xAARRGGBB: RGB(255, 100, 100) for the forward client's lines.
constexpr quint32 kRemoteEcho = 0xFFFF6464;
// RGB(100, 255, 100), for commands sent with fRemote false.
constexpr quint32 kLocalEcho = 0xFF64FF64;

std::optional<QSerialPort::Parity> parityOf(const QString &letter)
{
    static const QHash<QString, QSerialPort::Parity> parities = {
        {QStringLiteral("n"), QSerialPort::NoParity},
        {QStringLiteral("e"), QSerialPort::EvenParity},
        {QStringLiteral("o"), QSerialPort::OddParity},
        {QStringLiteral("m"), QSerialPort::MarkParity},
        {QStringLiteral("s"), QSerialPort::SpaceParity},
    };
    // Blanks and case do not matter: " N" finds no parity. An unknown letter gives nothing, and
    // applyComSettings then refuses the whole text.
    const auto found = parities.constFind(letter.trimmed().toLower());
    return found == parities.cend() ? std::nullopt : std::optional(*found);
}

std::optional<QSerialPort::StopBits> stopBitsOf(const QString &text)
{
    static const QHash<QString, QSerialPort::StopBits> stops = {
        {QStringLiteral("1"), QSerialPort::OneStop},
        {QStringLiteral("1.5"), QSerialPort::OneAndHalfStop},
        {QStringLiteral("2"), QSerialPort::TwoStop},
    };
    // The match is on text, not on value: "1.5" is found, "1.0" and "2.0" are not.
    const auto found = stops.constFind(text.trimmed());
    return found == stops.cend() ? std::nullopt : std::optional(*found);
}

// "baud,parity,data bits,stop bits", e.g. "115200,n,8,1".
bool applyComSettings(QSerialPort &port, const QString &settings)
{
    const QStringList parts = settings.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return false;
    }
    bool baudOk = false;
    const int baud = parts[0].trimmed().toInt(&baudOk);
    bool bitsOk = false;
    const int dataBits = parts[2].trimmed().toInt(&bitsOk);
    const auto parity = parityOf(parts[1]);
    const auto stopBits = stopBitsOf(parts[3]);
    // All four parts are checked before the first setter runs, so a refused text leaves the port's
    // earlier settings whole.
    if (!baudOk || baud <= 0 || !bitsOk || dataBits < 5 || dataBits > 8 || !parity || !stopBits) {
        return false;
    }
    port.setBaudRate(baud);
    port.setParity(*parity);
    // The cast is valid because the range check above admits only 5 to 8, the values of the
    // enumerators.
    port.setDataBits(static_cast<QSerialPort::DataBits>(dataBits));
    port.setStopBits(*stopBits);
    port.setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

QString visible(QString text)
{
    // Makes the two characters readable in a note: a CR between A and B shows as "A<CR>B".
    return text.replace(QLatin1Char('\r'), QStringLiteral("<CR>"))
        .replace(QChar(u'\0'), QStringLiteral("<NUL>"));
}

} // namespace

CSpooling::CSpooling(QObject *parent) : QObject(parent)
{
    // SplConnected and SplSendComplete come from the socket alone; the serial port has no
    // counterpart to them.
    connect(&m_socket, &QTcpSocket::connected, this, [this] { emit onSplAction(SplConnected); });
    connect(&m_socket, &QTcpSocket::bytesWritten, this,
            [this] { emit onSplAction(SplSendComplete); });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { receive(&m_socket); });
    // A peer that leaves can raise both this signal and disconnected; endSocket reports only the
    // first of them.
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &CSpooling::socketErrorOccurred);
    connect(&m_socket, &QTcpSocket::disconnected, this, &CSpooling::socketDisconnected);
    connect(&m_serial, &QSerialPort::readyRead, this, [this] { receive(&m_serial); });
    connect(&m_serial, &QSerialPort::errorOccurred, this, &CSpooling::serialErrorOccurred);
    // QSerialPort has no signal for a change of its pins, so DSR is polled; a change is noticed up
    // to about 200 ms late.
    m_dsrPoll.setInterval(200);
    connect(&m_dsrPoll, &QTimer::timeout, this, &CSpooling::pollDsr);
}

CSpooling::~CSpooling()
{
    // The transports close as members die; their last signals must not reach a half-gone link.
    m_socket.disconnect(this);
    m_serial.disconnect(this);
}

void CSpooling::InitCOM(const QString &device, const QString &strComSet)
{
    // The port is closed and the cutter emptied even when the settings are then refused, so no
    // unfinished line of the old link runs into the new one. After a refusal the port name and the
    // connect mode stay as they were.
    closeSerial();
    m_cutter.clear();
    if (!applyComSettings(m_serial, strComSet)) {
        note(QStringLiteral("Serial settings not understood: ") + strComSet);
        return;
    }
    m_serial.setPortName(device);
    m_connectMode = LinkMode::Serial;
}

void CSpooling::InitNET(const QString &sIP, const QString &sPort)
{
    m_cutter.clear();
    m_host = sIP;
    bool ok = false;
    const uint port = sPort.trimmed().toUInt(&ok);
    // Text that is no number, or one above 65535, becomes port 0: "70000" gives 0, "8000" gives
    // 8000. Nothing is reported here.
    m_port = ok && port <= 0xFFFF ? static_cast<quint16>(port) : 0;
    m_connectMode = LinkMode::Network;
}

bool CSpooling::isConnected() const
{
    if (m_connectMode == LinkMode::Network) {
        return m_socket.state() == QAbstractSocket::ConnectedState;
    }
    if (m_connectMode == LinkMode::Serial) {
        // An open port counts as connected whatever DSR says.
        return m_serial.isOpen();
    }
    return false;
}

void CSpooling::FillBuffer()
{
    // Before InitCOM or InitNET has set a mode this does nothing. The socket's outcome arrives
    // later through onSplAction; a serial port that opens emits nothing, only a failure to open
    // does.
    if (m_connectMode == LinkMode::Network) {
        openSocket();
    } else if (m_connectMode == LinkMode::Serial) {
        openSerial();
    }
}

void CSpooling::SendCommand(const QString &strCmd, bool fRemote)
{
    // A CR ends a command on the wire, so "R_CLK", a CR and "C_RBT" in one text would go out as
    // two commands. Such a text is neither sent nor echoed, only noted.
    if (strCmd.contains(QLatin1Char('\r')) || strCmd.contains(QChar(u'\0'))) {
        note(QStringLiteral("Command not sent, it holds a CR or a NUL: ") + visible(strCmd));
        return;
    }
    if (!strCmd.isEmpty() && isConnected()) {
        QIODevice &device = m_connectMode == LinkMode::Network ? static_cast<QIODevice &>(m_socket)
                                                               : static_cast<QIODevice &>(m_serial);
        device.write(strCmd.toLatin1() + '\r');
    }
    // The echo is not proof of sending: a command given while the link is down is echoed as well.
    echo(strCmd, fRemote);
}

void CSpooling::Disconnect()
{
    if (m_connectMode == LinkMode::Network) {
        // Cleared before the socket is closed, so the disconnected signal of our own close is not
        // reported as the peer leaving.
        m_socketLive = false;
        const QAbstractSocket::SocketState state = m_socket.state();
        if (state == QAbstractSocket::HostLookupState ||
            state == QAbstractSocket::ConnectingState) {
            // close() would only mark a connect under way for closing later, and the
            // next FillBuffer would then fail at once.
            m_socket.abort();
        } else if (state != QAbstractSocket::UnconnectedState) {
            // close() lets bytes already written drain first, so the socket may stay in
            // ClosingState for a while; openSocket deals with that.
            m_socket.close();
        }
    } else if (m_connectMode == LinkMode::Serial) {
        closeSerial();
    }
}

bool CSpooling::writeRaw(const QByteArray &bytes)
{
    if (m_connectMode != LinkMode::Serial || !m_serial.isOpen()) {
        return false;
    }
    // True means that the port took all the bytes into its buffer, not that they have left the
    // device. No CR is added and nothing is echoed.
    return m_serial.write(bytes) == bytes.size();
}

void CSpooling::AnalyzeCmd(const QString &strLine, bool fShowInDBG)
{
    // Without a consumer the line is dropped.
    if (m_consumer) {
        m_consumer->analyzeLine(strLine, fShowInDBG);
    }
}

void CSpooling::openSocket()
{
    switch (m_socket.state()) {
    case QAbstractSocket::ConnectedState:
        return;
    case QAbstractSocket::ClosingState:
        // Our own close is still flushing; the new connection starts afresh.
        m_socket.abort();
        [[fallthrough]];
    case QAbstractSocket::UnconnectedState:
        // A close still waiting for a running cut belonged to the socket before this one.
        m_pendingSocketEnd = 0;
        // Set before the call, so that an error raised from inside connectToHost already gets
        // through endSocket.
        m_socketLive = true;
        m_socket.connectToHost(m_host, m_port);
        return;
    default:
        // A connect already under way cannot be asked for again.
        m_socketLive = true;
        // This aborts the attempt under way and reports an error, leaving the socket unconnected
        // so that a later FillBuffer can start afresh.
        endSocket(SplSocketError);
        return;
    }
}

void CSpooling::openSerial()
{
    if (m_serial.isOpen()) {
        return;
    }
    if (!m_serial.open(QIODevice::ReadWrite)) {
        emit onSplAction(SplComOpenFailed);
        return;
    }
    // A pseudo-terminal has neither RTS nor DSR; it is a working link all the same.
    m_serial.setRequestToSend(true);
    // The first reading is only the baseline; pollDsr reports changes from it. Without a reading
    // the timer stays off, so a port without DSR is never reported as having dropped it.
    if (const std::optional<bool> dsr = readDsr()) {
        m_dsr = *dsr;
        m_dsrPoll.start();
    }
}

void CSpooling::closeSerial()
{
    m_dsrPoll.stop();
    if (m_serial.isOpen()) {
        m_serial.close();
    }
}

void CSpooling::receive(QIODevice *device)
{
    // Input that arrives while a line is handled (a modal box) waits for the running cut.
    if (m_receiving || !device->isOpen()) {
        return;
    }
    {
        // The guard is lifted at the end of this block however it is left; the steps below rely on
        // that.
        const QScopedValueRollback<bool> cutting(m_receiving, true);
        cutChunk(device->readAll());
    }
    if (m_pendingSocketEnd != 0) {
        // m_receiving must be false again by now, or endSocket would only put the end off once
        // more.
        endSocket(std::exchange(m_pendingSocketEnd, 0));
    }
    // readyRead is not emitted again for what came in meanwhile: fetch it after a yield.
    for (QIODevice *waiting :
         {static_cast<QIODevice *>(&m_socket), static_cast<QIODevice *>(&m_serial)}) {
        // Both devices are looked at, because the guard turns away input from either one while a
        // cut is running.
        if (waiting->bytesAvailable() > 0) {
            QTimer::singleShot(0, this, [this, waiting] { receive(waiting); });
        }
    }
}

void CSpooling::cutChunk(const QByteArray &chunk)
{
    // Lines cut here are offered to the debug view (true). The note on dropped characters follows
    // after the chunk's lines have been handled.
    const qsizetype dropped =
        m_cutter.feed(chunk, [this](const QString &line) { AnalyzeCmd(line, true); });
    if (dropped > 0) {
        note(QStringLiteral("%1 received characters dropped: a line was longer than %2")
                 .arg(dropped)
                 .arg(LineCutter::MaxLineLength));
    }
}

void CSpooling::socketErrorOccurred(QAbstractSocket::SocketError error)
{
    // Only the peer's orderly close counts as SplPeerClosed; any other socket error is
    // SplSocketError.
    endSocket(error == QAbstractSocket::RemoteHostClosedError ? SplPeerClosed : SplSocketError);
}

void CSpooling::socketDisconnected()
{
    endSocket(SplPeerClosed);
}

void CSpooling::endSocket(int splCode)
{
    // The flag is down after our own Disconnect and after an end already reported, so late signals
    // stop here.
    if (!m_socketLive) {
        return;
    }
    if (m_receiving) {
        // The first reason wins: an error followed by disconnected during the same cut is still
        // reported as SplSocketError.
        if (m_pendingSocketEnd == 0) {
            m_pendingSocketEnd = splCode;
        }
        return;
    }
    // Lowered before the last lines are handled and before abort(), since both can lead back into
    // this method.
    m_socketLive = false;
    {
        // What the peer sent before it left still counts.
        const QScopedValueRollback<bool> cutting(m_receiving, true);
        cutChunk(m_socket.readAll());
    }
    m_socket.abort();
    // Emitted last, with the socket unconnected and the guard lifted, so a handler may call
    // FillBuffer at once.
    emit onSplAction(splCode);
}

void CSpooling::serialErrorOccurred(QSerialPort::SerialPortError error)
{
    // A port that fails to open also raises an error here while it is not open; openSerial reports
    // that case itself as SplComOpenFailed.
    if (error == QSerialPort::NoError || !m_serial.isOpen()) {
        return;
    }
    if (error == QSerialPort::UnsupportedOperationError) {
        // Tells readDsr, which is waiting on its pin query, that the port has no such lines. This
        // is not treated as a failure of the link.
        m_serialUnsupported = true;
        m_serial.clearError();
        return;
    }
    // A failed read means the line hung up or the device went away; left open, the
    // port would report the same failure over and over.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        note(QStringLiteral("Serial port closed, it can no longer be read: ") +
             m_serial.errorString());
        closeSerial();
        // To the owner this is the line going down, as when DSR drops with the cable.
        emit onSplAction(SplDsrChanged);
        return;
    }
    // Other errors are only noted; the port stays open.
    note(QStringLiteral("Serial port: ") + m_serial.errorString());
}

std::optional<bool> CSpooling::readDsr()
{
    // serialErrorOccurred sets the flag while pinoutSignals runs, so it has to be cleared just
    // before the call. The same handler may close the port on a failed read, hence the second
    // check below.
    m_serialUnsupported = false;
    const QSerialPort::PinoutSignals lines = m_serial.pinoutSignals();
    if (m_serialUnsupported || !m_serial.isOpen()) {
        return std::nullopt;
    }
    return lines.testFlag(QSerialPort::DataSetReadySignal);
}

void CSpooling::pollDsr()
{
    const std::optional<bool> dsr = readDsr();
    if (!dsr) {
        // DSR can no longer be read, so polling ends until openSerial starts it again; no change
        // is reported.
        m_dsrPoll.stop();
        return;
    }
    // Only a change is reported: readings of on, on, off after a baseline of on give one signal.
    if (*dsr != m_dsr) {
        m_dsr = *dsr;
        emit onSplAction(SplDsrChanged);
    }
}

void CSpooling::echo(const QString &strCmd, bool fRemote)
{
    if (!m_debug->echoSentCommands()) {
        return;
    }
    // The masking comes before the text is put together, so the debug view gets only the masked
    // form.
    const QString shown = PinMask::masked(strCmd);
    const QString text =
        m_debug->addLineTime() ? DebugTime::timeOfDay() + QStringLiteral(" >  ") + shown : shown;
    m_debug->append(text + QStringLiteral("\r\n"), fRemote ? kRemoteEcho : kLocalEcho);
}

void CSpooling::note(const QString &text)
{
    m_debug->note(text);
}
