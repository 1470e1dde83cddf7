#pragma once

#include "monitor/Lamp.h"

#include <QGroupBox>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

// The sliding "B-Ch Status" panel: the 30 B-channel rows with their enable boxes and cause
// labels, and the "System Status" box with the three system lamps. Closed, only its right
// 25 pixels show at the window's left edge.
class BChannelPanel : public QGroupBox
{
    Q_OBJECT

public:
    static constexpr int Rows = 30;
    static constexpr int Width = 153;
    static constexpr int Height = 616;
    static constexpr int OpenLeft = 10;
    static constexpr int ClosedLeft = 25 - Width;
    // The system lamps: "Com Port :", "Network  :", "ISDN Line :".
    enum SystemLamp
    {
        ComPort,
        Network,
        IsdnLine,
        SystemLamps
    };

    explicit BChannelPanel(QWidget *parent);

    // Row 0 to 29: the number label, cause label and box take the colour, in that order.
    void setRowColour(int row, unsigned bgr);
    unsigned rowColour(int row) const { return m_rowColours.at(row); }
    void setSystemLamp(int lamp, Lamp state);
    Lamp systemLamp(int lamp) const { return m_lamps.at(lamp); }

    std::array<QCheckBox *, Rows> chkSTBEnable{};
    std::array<QLabel *, Rows> lblSTBBch{};
    std::array<QLabel *, Rows> lblSTBCause{};
    std::array<QLabel *, SystemLamps> imgSystemStatus{};
    QPushButton *cmdOpenWindow = nullptr;
    QPushButton *cmdHideWindow = nullptr;

signals:
    // The operator's completed click or Space on a row's box, with its new state.
    void enableClicked(int row, bool checked);

private:
    void createRow(int row);
    void createSlideButtons();
    void createSystemStatus();

    std::array<unsigned, Rows> m_rowColours{};
    std::array<Lamp, SystemLamps> m_lamps{};
};
