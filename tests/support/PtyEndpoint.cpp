/*
 * Runs the master side of a pseudo-terminal without blocking. Notifiers drive both directions:
 * readMaster() passes on what arrives, and flush() sends queued bytes as far as the pty takes
 * them. Descriptor and notifiers are made and dropped together, so a valid m_master means flush()
 * has its notifier.
 */
#include "PtyEndpoint.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyEndpoint::PtyEndpoint(QObject *parent) : QObject(parent) {}

PtyEndpoint::~PtyEndpoint()
{
    close();
}

bool PtyEndpoint::open()
{
    close();
    if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return false;
    }
    // Raw: bytes cross unchanged, with no echo and no line editing.
    termios raw{};
    ::tcgetattr(m_master, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(m_master, TCSANOW, &raw);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(::ttyname(m_slave));
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyEndpoint::readMaster);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // Enabled only while bytes wait; a writable pty would otherwise wake the event loop without
    // end.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtyEndpoint::flush);
    return true;
}

void PtyEndpoint::close()
{
    hangUp();
    if (m_slave >= 0) {
        ::close(m_slave);
        m_slave = -1;
    }
    m_slavePath.clear();
}

void PtyEndpoint::hangUp()
{
    // The notifiers go first, as they must not watch a closed descriptor.
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    m_outgoing.clear();
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
}

void PtyEndpoint::write(const QByteArray &bytes)
{
    if (m_master < 0) {
        return;
    }
    // Queued behind earlier leftovers to keep the byte order.
    m_outgoing += bytes;
    flush();
}

void PtyEndpoint::flush()
{
    while (!m_outgoing.isEmpty()) {
        const ssize_t n = ::write(m_master, m_outgoing.constData(), m_outgoing.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            if (errno != EAGAIN) {
                m_outgoing.clear(); // nobody can take it any more
            }
            break;
        }
        // A write may be partial: if 4096 of 5000 bytes go out, 904 stay for the next round.
        m_outgoing.remove(0, n);
    }
    m_writeNotifier->setEnabled(!m_outgoing.isEmpty());
}

void PtyEndpoint::readMaster()
{
    char buffer[4096];
    // Anything beyond 4096 bytes stays in the pty and activates the notifier again.
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n > 0) {
        emit received(QByteArray(buffer, n));
    }
}
