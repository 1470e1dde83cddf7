#pragma once

class QWidget;

// The monitor's DTMF dialer panel as the monitor reaches it: chosen for a port, shown and
// hidden inside the monitor.
class DtmfDialer
{
public:
    virtual ~DtmfDialer() = default;
    virtual QWidget *panel() = 0;
    // Port 1 to 32.
    virtual void SelectPort(int numPort) = 0;
};
