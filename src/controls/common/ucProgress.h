#pragma once

#include <QStatusBar>

class QIcon;
class QLabel;
class QProgressBar;
class QToolButton;
class StatusStripRun;

// The bottom strip of the main window: the panels "connect", "time", "ready" and "progres",
// two lamps and the pause and stop buttons. It paints what its StatusStripRun holds, follows
// the run's change signals, and hands the button clicks to the run.
class ucProgress : public QStatusBar
{
    Q_OBJECT

public:
    explicit ucProgress(StatusStripRun &run, QWidget *parent = nullptr);

private:
    QWidget *addPanel(const QString &key, QLabel **picture, QLabel **text, int stretch);
    QToolButton *addButton(const QString &name, const QString &toolTip, const QIcon &icon);
    void followPanel(const QString &panel);
    void followLamps();
    void followBar();

    StatusStripRun &strip;
    QWidget *connectPanel = nullptr;
    QLabel *connectPicture = nullptr;
    QLabel *connectText = nullptr;
    QLabel *timeText = nullptr;
    QLabel *readyPicture = nullptr;
    QLabel *readyText = nullptr;
    QProgressBar *prStatus = nullptr;
    QLabel *imOK = nullptr;
    QLabel *imWorking = nullptr;
};
