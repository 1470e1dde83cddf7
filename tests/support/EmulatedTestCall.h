#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class GatewayEmulator;

// The gateway's test mode and its dialling, as the emulator answers them: "C_TST1"/"C_TST0"
// and "C_HST…" with "OK" or nothing, "C_TGN…" with "END#", "ERROR#" or nothing, each after the
// delay a test sets (0 sends it as soon as the event loop runs).
class EmulatedTestCall : public QObject
{
    Q_OBJECT

public:
    enum class Reply
    {
        Ok,    // "OK" for C_TST/C_HST, "END#" for C_TGN
        Error, // "ERROR#" (C_TGN only; C_TST/C_HST then stay silent)
        Silent,
    };

    explicit EmulatedTestCall(GatewayEmulator &gateway);

    void setTestModeReply(Reply reply) { m_testMode = reply; }
    void setDialReply(Reply reply) { m_dial = reply; }
    void setToneReply(Reply reply) { m_tone = reply; }
    void setDelay(int milliseconds) { m_delay = milliseconds; }

    bool testMode() const { return m_inTestMode; }

private:
    QStringList later(const QString &line);

    GatewayEmulator &m_gateway;
    Reply m_testMode = Reply::Ok;
    Reply m_dial = Reply::Ok;
    Reply m_tone = Reply::Ok;
    int m_delay = 0;
    bool m_inTestMode = false;
};
