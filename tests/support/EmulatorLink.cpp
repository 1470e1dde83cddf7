/*
 * Each function opens the emulator's end first, because the link needs its port number or terminal
 * path, then sets up the link and calls FillBuffer.
 */
#include "EmulatorLink.h"

#include "GatewayEmulator.h"
#include "link/CSpooling.h"

#include <QTest>

bool connectToEmulator(CSpooling &link, GatewayEmulator &gateway)
{
    if (!gateway.listen())
        return false;
    link.InitNET(QStringLiteral("127.0.0.1"), QString::number(gateway.serverPort()));
    link.FillBuffer();
    // Waiting this way keeps the event loop running, which the connection needs, and returns false
    // on timeout.
    return QTest::qWaitFor([&link] { return link.isConnected(); });
}

bool connectOverPty(CSpooling &link, GatewayEmulator &gateway)
{
    if (!gateway.openPty())
        return false;
    link.InitCOM(gateway.ptyPath());
    link.FillBuffer();
    return QTest::qWaitFor([&link] { return link.isConnected(); });
}

bool connectToEmulator(CSpooling &link, GatewayEmulator &gateway, bool pty)
{
    if (!pty)
        return connectToEmulator(link, gateway);
    if (!gateway.openPty())
        return false;
    link.InitCOM(gateway.ptyPath());
    link.FillBuffer();
    return QTest::qWaitFor([&link] { return link.isConnected(); });
}
