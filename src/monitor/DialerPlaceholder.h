#pragma once

#include "monitor/DtmfDialer.h"

#include <QWidget>

// The dialer's place in the monitor until the dialer itself is there: a hidden panel of its
// size that remembers the port it was opened for.
class DialerPlaceholder final : public QWidget, public DtmfDialer
{
public:
    static constexpr int Width = 393;
    static constexpr int Height = 262;

    explicit DialerPlaceholder(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ucDTMF"));
        resize(Width, Height);
    }

    QWidget *panel() override { return this; }
    void SelectPort(int numPort) override { m_port = numPort; }
    int selectedPort() const { return m_port; }

private:
    int m_port = 0;
};
