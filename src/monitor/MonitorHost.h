#pragma once

#include "link/MonitorSink.h"
#include "mainwin/MonitorCaptions.h"

#include <memory>

class Console;
class frmSimStatus;

// The one way to the monitor window. Attached for good as the console's monitor and monitor
// captions, it reaches the window only through instance(), which loads a window in its set-up
// state when none is loaded; the clock and caption calls never load one. unload() destroys
// the window, so nothing else ever holds a pointer to it.
class MonitorHost final : public MonitorSink, public MonitorCaptions
{
public:
    explicit MonitorHost(Console &console);
    ~MonitorHost() override;
    MonitorHost(const MonitorHost &) = delete;
    MonitorHost &operator=(const MonitorHost &) = delete;

    frmSimStatus &instance();
    bool isLoaded() const { return m_window != nullptr; }
    // Shows the window, loading it first when needed, and brings it to the front.
    void show();
    // Destroys the window and ends the run of its progress bar.
    void unload();

    void UpdateSimStatus(const QString &sKey, const QStringList &arrData) override;
    void updateSTS(const QStringList &arrData) override;
    void updateSTR(const QStringList &arrData) override;
    void UpdateCDMA() override;
    void showCells(const QStringList &arrData, const QString &sKey) override;
    void setEsnLabel(const QString &esn) override;

    ClockCaptions clockCaptions() const override;
    void setClockCaptions(const ClockCaptions &captions) override;
    void setSysStatus(const QString &caption) override;

private:
    Console &console;
    std::unique_ptr<frmSimStatus> m_window;
    bool m_shownBefore = false;
};
