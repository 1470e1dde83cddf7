#pragma once

#include "controls/common/clsTransForm.h"
#include "link/MonitorSink.h"
#include "mainwin/MonitorCaptions.h"
#include "monitor/AudioTonePlayer.h"
#include "monitor/ColourChooser.h"
#include "monitor/MonitorParts.h"
#include "monitor/SimStatusUpdater.h"

#include <QTimer>
#include <QWidget>

#include <array>

class Console;
class CellPanel;
class CellViewer;
class CoolProgressBar;
class DtmfDialer;
class PortMenu;
class QFrame;
class QLabel;
class QPushButton;

// The "Gateway Monitor": the 32 port cells, the sliding B-channel panel with the system
// lamps, the call counter with its level meter, and the floating message, cell and dialer
// panels with the shared progress bar. The close box only hides it.
class frmSimStatus : public QWidget, public MonitorSink, public MonitorCaptions
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 920;
    static constexpr int ClientHeight = 669;
    static constexpr int ResetButtons = 16;

    explicit frmSimStatus(Console &console, QWidget *parent = nullptr);
    ~frmSimStatus() override;

    void UpdateSimStatus(const QString &sKey, const QStringList &arrData) override;
    void updateSTS(const QStringList &arrData) override;
    void updateSTR(const QStringList &arrData) override;
    void UpdateCDMA() override;
    void showCells(const QStringList &arrData, const QString &sKey) override;
    void setEsnLabel(const QString &esn) override;

    ClockCaptions clockCaptions() const override;
    void setClockCaptions(const ClockCaptions &captions) override;
    void setSysStatus(const QString &caption) override;

    PortCell *cell(int port) const { return m_parts.cells.at(port); }
    BChannelPanel *bchPanel() const { return m_parts.bch; }
    MonitorColors &colors() { return m_parts.colors; }
    QWidget *resetButton(int k) const { return m_resetButtons.at(k); }
    CellPanel *cellPanel() const { return picBStat; }
    QWidget *dialerPanel() const { return ucDTMF; }
    PortMenu *portMenu() const { return m_menu; }
    QFrame *messagePanel() const { return framMSG; }
    CoolProgressBar *progressBar() const { return ucCoolProgressBar; }
    // Where the legend asks for its colours; the system's colour dialog unless set.
    void setColourChooser(ColourChooser &chooser) { m_chooser = &chooser; }
    // Opens the colour legend, modal; it edits the monitor's colours.
    void openLegend();
    // One tick of the one-second total of the ports' "Count:" captions.
    void totalCounterTick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createTopBar();
    void createButtons();
    void createCounters();
    void createCells();
    void createResetButton(int board, int position);
    void createFloatingPanels();
    void createMessagePanel();
    void centre(QWidget *panel);
    QLabel *label(QWidget *parent, const QRect &geometry, const QString &text = {});
    void sendPortEnable(int port, bool checked);
    void sendChannelEnable(int row, bool checked);
    void refresh();
    void openPortMenu(int port);
    void connectMenu();
    void toggleFromMenu(int port);
    void sendFromMenu(const QString &command);
    void resetStatistics(int port, int sim);
    void openDialer(int port);
    void openCells(int port);
    void followBar();

    Console &console;
    MonitorParts m_parts;
    SimStatusUpdater m_updater{m_parts};
    std::array<QWidget *, ResetButtons + 1> m_resetButtons{};
    QLabel *lblHoure = nullptr;
    QLabel *lblMinute = nullptr;
    QLabel *lblSecond = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblESN = nullptr;
    QLabel *lblSYS_Status = nullptr;
    QLabel *lblTotalCounter = nullptr;
    QFrame *framMSG = nullptr;
    QLabel *lblMSG_BOX = nullptr;
    QLabel *lblMSG_Caption = nullptr;
    CellPanel *picBStat = nullptr;
    CellViewer *m_viewer = nullptr;
    AudioTonePlayer m_tones;
    QWidget *ucDTMF = nullptr;
    DtmfDialer *m_dialer = nullptr;
    PortMenu *m_menu = nullptr;
    CoolProgressBar *ucCoolProgressBar = nullptr;
    QTimer tmrTotalCounter;
    clsTransForm m_shaper;
    DialogColourChooser m_dialogChooser;
    ColourChooser *m_chooser = &m_dialogChooser;
};
