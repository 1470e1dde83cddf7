/*
 * Owns the monitor window and passes the console's calls on to it. Status updates go through
 * instance() and so create the window on demand, while caption calls are dropped when there is
 * none. The console must outlive this object, since the destructor detaches from it.
 */
#include "monitor/MonitorHost.h"

#include "controls/common/BarMode.h"
#include "link/Console.h"
#include "monitor/frmSimStatus.h"

#include <QGuiApplication>
#include <QScreen>

MonitorHost::MonitorHost(Console &console) : console(console)
{
    console.monitor.attach(*this);
    console.monitorCaptions.attach(*this);
}

MonitorHost::~MonitorHost()
{
    console.monitor.detach(*this);
    console.monitorCaptions.detach(*this);
}

frmSimStatus &MonitorHost::instance()
{
    if (!m_window) {
        m_window = std::make_unique<frmSimStatus>(console);
        // A fresh window has no position of its own yet, so the next show() has to centre it
        // again.
        m_shownBefore = false;
    }
    return *m_window;
}

void MonitorHost::show()
{
    frmSimStatus &window = instance();
    // Only the first show of a window places it; later ones leave it where the operator moved it.
    if (!m_shownBefore) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            window.move(screen->availableGeometry().center() - window.rect().center());
        m_shownBefore = true;
    }
    window.show();
    window.raise();
    window.activateWindow();
}

void MonitorHost::unload()
{
    // The bar is reached through the console and not through the window, so destroying the window
    // would not end its runs; each mode is ended here first.
    CoolProgressRun &bar = console.monitorBar.run();
    for (int mode = 0; mode < BarMode::Count; ++mode)
        bar.EndProgress(mode);
    bar.setVisible(false);
    m_window.reset();
}

void MonitorHost::UpdateSimStatus(const QString &sKey, const QStringList &arrData)
{
    instance().UpdateSimStatus(sKey, arrData);
}

void MonitorHost::updateSTS(const QStringList &arrData)
{
    instance().updateSTS(arrData);
}

void MonitorHost::updateSTR(const QStringList &arrData)
{
    instance().updateSTR(arrData);
}

void MonitorHost::UpdateCDMA()
{
    instance().UpdateCDMA();
}

void MonitorHost::showCells(const QStringList &arrData, const QString &sKey)
{
    instance().showCells(arrData, sKey);
}

void MonitorHost::setEsnLabel(const QString &esn)
{
    instance().setEsnLabel(esn);
}

ClockCaptions MonitorHost::clockCaptions() const
{
    return m_window ? m_window->clockCaptions() : ClockCaptions{};
}

void MonitorHost::setClockCaptions(const ClockCaptions &captions)
{
    if (m_window)
        m_window->setClockCaptions(captions);
}

void MonitorHost::setSysStatus(const QString &caption)
{
    if (m_window)
        m_window->setSysStatus(caption);
}
