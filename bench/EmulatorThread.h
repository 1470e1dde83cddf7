#pragma once

#include "GatewayEmulator.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// The gateway emulator on a thread of its own, listening on a free loopback port, so that
// what it does to make and send its lines is not counted against the console's event loop.
// Everything the emulator is asked runs on its thread, and the caller waits for it.
class EmulatorThread
{
public:
    EmulatorThread()
    {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        run([this] {
            m_gateway = std::make_unique<GatewayEmulator>();
            m_gateway->listen();
        });
    }
    ~EmulatorThread()
    {
        run([this] { m_gateway.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    EmulatorThread(const EmulatorThread &) = delete;
    EmulatorThread &operator=(const EmulatorThread &) = delete;

    quint16 port()
    {
        quint16 port = 0;
        with([&port](GatewayEmulator &gateway) { port = gateway.serverPort(); });
        return port;
    }
    void with(const std::function<void(GatewayEmulator &)> &work)
    {
        run([this, &work] { work(*m_gateway); });
    }

private:
    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<GatewayEmulator> m_gateway;
};
