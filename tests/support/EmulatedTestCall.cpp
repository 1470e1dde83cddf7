/*
 * Answers the test-mode, dial and tone commands of the emulated gateway according to three reply
 * settings, which are read when each command arrives. The handlers return an empty list
 * themselves; later() sends the real answer.
 */
#include "EmulatedTestCall.h"

#include "GatewayEmulator.h"

#include <QPointer>
#include <QTimer>

EmulatedTestCall::EmulatedTestCall(GatewayEmulator &gateway) : QObject(&gateway), m_gateway(gateway)
{
    gateway.setAnswer(QStringLiteral("C_TST"), [this](const QString &arguments) {
        if (m_testMode != Reply::Ok) {
            return QStringList();
        }
        // The state changes as the command arrives, before "OK" leaves; an argument other than "1"
        // ends test mode.
        m_inTestMode = arguments == u"1";
        return later(QStringLiteral("OK"));
    });
    gateway.setAnswer(QStringLiteral("C_HST"), [this](const QString &) {
        return m_dial == Reply::Ok ? later(QStringLiteral("OK")) : QStringList();
    });
    gateway.setAnswer(QStringLiteral("C_TGN"), [this](const QString &) {
        switch (m_tone) {
        case Reply::Ok:
            return later(QStringLiteral("END#"));
        case Reply::Error:
            return later(QStringLiteral("ERROR#"));
        case Reply::Silent:
            break;
        }
        return QStringList();
    });
}

// The answer leaves on a timer, never inside the handling of the command itself.
QStringList EmulatedTestCall::later(const QString &line)
{
    // With this as context, a pending line is dropped if the object is destroyed first.
    QTimer::singleShot(m_delay, this, [this, line] { m_gateway.sendLine(line); });
    return {};
}
