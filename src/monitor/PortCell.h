#pragma once

#include "monitor/CellLabel.h"
#include "monitor/Lamp.h"

#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <deque>

class QCheckBox;
class QPainter;
class QToolButton;

// One port's cell of the monitor: a rounded background in the port's state colour with its
// lamps, texts, counters, signal and BTS labels, enable box and menu button. The status
// updates write the controls; the cell keeps the marks they rely on. The cell paints its
// labels itself, over a background picture that it shares with every cell of its colour, and
// paints what a burst of updates changed once the burst has been handled.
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
    // The rounded background in a colour, its border and bar, drawn with its top left at `at`.
    static void paintShape(QPainter &painter, const QPoint &at, const QColor &back);

    // In the order they are painted, the last on top.
    CellLabel *lblSimClick;
    CellLabel *imgAntenna;
    CellLabel *imgStatus;
    CellLabel *lblNetwork;
    CellLabel *lblMsg;
    CellLabel *lblLimit;
    CellLabel *lblBCH;
    CellLabel *LblSIM_num;
    CellLabel *lblStrengthDB;
    CellLabel *lblMsgNumber;
    CellLabel *lblNetBCCH;
    CellLabel *lblNetworkID;
    CellLabel *lblRM_HM;
    CellLabel *lblNetworkLed;
    CellLabel *lblSimLed;
    CellLabel *imgStatusNet;
    CellLabel *imgStatusSim;
    QCheckBox *chkSTPEnable;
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
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CellLabel *label(const QRect &geometry, const QString &text = {});
    void repaintLater(const QRect &place);
    void createLabels();
    void createLamps();
    void createEnableBox();
    void createMenuButton();
    bool showToolTip(const QPoint &at, const QPoint &globalAt);
    // The rounded background, its bar and the captions its labels show now.
    QPixmap background() const;
    QPixmap paintBackground(qreal ratio, const QColor &behind) const;
    unsigned bakedCaptions() const;

    int m_port;
    unsigned m_back;
    Lamp m_simLamp = Lamp::None;
    Lamp m_netLamp = Lamp::None;
    QString m_statusPicture;
    QString m_antennaPicture;
    QString m_dotTag;
    QTimer m_repaint;
    QRegion m_dirty;
    std::deque<CellLabel> m_labels;
};
