#pragma once

#include "monitor/Lamp.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;

// One port's cell of the monitor: a rounded background in the port's state colour with its
// lamps, texts, counters, signal and BTS labels, enable box and menu button. The status
// updates write the controls; the cell keeps the marks they rely on.
class PortCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 217;
    static constexpr int Height = 70;

    PortCell(int port, unsigned backBgr, QWidget *parent);

    int port() const { return m_port; }

    // The background shape's colour, 0x00BBGGRR.
    void setBack(unsigned bgr);
    unsigned back() const { return m_back; }

    void setSimLamp(Lamp lamp);
    void setNetLamp(Lamp lamp);
    Lamp simLamp() const { return m_simLamp; }
    Lamp netLamp() const { return m_netLamp; }

    // A status picture entry key, or empty for no picture.
    void setStatusPicture(const QString &key);
    void setAntennaPicture(const QString &key);
    QString statusPicture() const { return m_statusPicture; }
    QString antennaPicture() const { return m_antennaPicture; }

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return tmrAnimation.isActive(); }
    // One step of the network-identity dots: 1 to 8 dots, then none.
    void animationTick();

    // The empty, no-information look; the caption, box, signal, antenna, BTS, home or
    // roaming mark and call mark stay.
    void clear(unsigned notActiveBgr);
    // The CDMA look: a bold "CDMA" BTS label, the SIM controls hidden.
    void showCdma();

    QLabel *lblRM_HM;
    QLabel *lblSimClick;
    QLabel *imgAntenna;
    QLabel *imgStatus;
    QLabel *lblNetworkID;
    QLabel *lblNetwork;
    QLabel *lblMsg;
    QLabel *lblLimit;
    QLabel *lblBCH;
    QLabel *LblSIM_num;
    QLabel *lblStrengthDB;
    QLabel *lblMsgNumber;
    QCheckBox *chkSTPEnable;
    QLabel *imgStatusNet;
    QLabel *imgStatusSim;
    QLabel *lblNetworkLed;
    QLabel *lblSimLed;
    QLabel *lblNetBCCH;
    QToolButton *cmdResetLimit;
    QTimer tmrAnimation;

    // "CON" while counted in the call counter, "DES" once counted out.
    QString callMark;
    bool simAbsent = false;

signals:
    void menuRequested(int port);
    // The operator's completed click or Space on the enable box, with its new state.
    void enableClicked(int port, bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label(const QRect &geometry, const QString &text = {});
    void createControls();
    void createLamps();
    void createMenuButton();

    int m_port;
    unsigned m_back;
    Lamp m_simLamp = Lamp::None;
    Lamp m_netLamp = Lamp::None;
    QString m_statusPicture;
    QString m_antennaPicture;
    QString m_dotTag;
};
