#pragma once

#include <QMenu>
#include <QObject>

class QAction;

// The "PORT" popup of a port cell's menu button. prepare() sets it up for one port: the
// enable item's caption from the port's box, the cell item unavailable for a CDMA port, and
// the controller reset for the port's pair. Every item reports the port that opened it last.
class PortMenu : public QMenu
{
    Q_OBJECT

public:
    explicit PortMenu(QWidget *parent);

    void prepare(int port, bool enabled, bool cdma);
    int menuPort() const { return m_menuPort; }
    // The controller key of the port's pair: board digit, then "1" or "3".
    QString resetKey() const { return m_resetKey; }

    QAction *mnuPortEnable;
    QAction *mnuRefreshPort;
    QAction *mnuDTMFDialer;
    QAction *mnuGetCell;
    QAction *mnuResetPort;
    QMenu *mnuRestSt;
    QMenu *mnuReadSt;

signals:
    void enableChosen(int port);
    void refreshChosen(int port);
    void dialerChosen(int port);
    void cellsChosen(int port);
    void resetPortsChosen(const QString &mcuKey);
    void resetStatisticsChosen(int port, int sim);
    void readStatisticsChosen(int port, int sim);

private:
    QMenu *simMenu(const QString &title, void (PortMenu::*chosen)(int, int));

    int m_menuPort = 1;
    QString m_resetKey;
};
