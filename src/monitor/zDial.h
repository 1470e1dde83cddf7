#pragma once

#include "monitor/DialSegments.h"
#include "monitor/DtmfDialer.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class Console;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TonePlayer;

// The DTMF dialer panel: sends key presses and whole numbers as DTMF digits on one port of the
// gateway ("C_TGN" + port key + ",1," + digits + ","), waits for the gateway's end marker after
// each command, and echoes the digits as key tones. A number is split at "P" into digit runs
// with pauses between them; from the first command of a number until the wait of its last
// run has ended, pauses included, the keys, dial buttons and port list stay disabled.
class zDial : public QWidget, public DtmfDialer
{
    Q_OBJECT

public:
    static constexpr int NumberLength = 16;
    static constexpr int StoredCount = 4;
    static constexpr int WaitTick = 160;   // 100 ticks: the 16 s wait for the end marker
    static constexpr int PauseUnit = 1000; // per "P"
    static constexpr int ToneSilence = 80; // after each tone

    zDial(Console &console, TonePlayer &tones, QWidget *parent = nullptr);

    // Shorter waits and pauses, for tests.
    void setTimings(int waitTick, int pauseUnit);

    // Selects port numPort ("6" is port 6).
    void SelectPort(const QString &numPort);

    QWidget *panel() override { return this; }
    void SelectPort(int numPort) override { SelectPort(QString::number(numPort)); }
    // Sends one digit run and queues its tones; false when the run is empty.
    bool Dial(const QString &number);
    void StartProgress();
    void EndProgress();
    void setProgressSpeed(int speed);
    void DisableForm(bool fEnb);

signals:
    // The operator closed the panel.
    void exitRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct ToneStep
    {
        QString tone;
        std::function<void()> then;
    };

    QWidget *buildKeypad();
    QWidget *buildNumbers();
    void loadStoredNumbers();
    QString portKey() const;
    static QString keyTone(QChar ch);
    static QString digitTone(QChar ch);
    static bool refused(const QString &number);

    void keyPressed(QChar ch);
    void sendKey(QChar ch);
    void cmdDial_Click(int index);
    void cmdStorNumber_Click(int index);
    void cmdExit_Click();
    void tmrProgres_Timer();
    void tmrPauseSend_Timer();
    void waitEnded();
    void sequenceOver();

    void dropTones();
    void queueTone(const QString &tone, std::function<void()> then = nullptr);
    void playNextTone();
    void toneDone(bool played);
    void silenceEnded();
    void send(const QString &digits);

    Console &console;
    TonePlayer &tones;
    QComboBox *cmbPortNum = nullptr;
    QList<QPushButton *> ucNumber;
    QLineEdit *txtDial = nullptr;
    std::array<QLineEdit *, StoredCount> txtStorNumber{};
    QList<QPushButton *> cmdDial;
    QLineEdit *txtDTMF = nullptr;
    QProgressBar *prStatus = nullptr;
    QTimer tmrProgres;
    QTimer tmrPauseSend;
    QTimer tmrSilence;

    DialSegments segments;
    int currentSegment = 0;
    int progressStep = 1;
    QString lastSent;
    bool keyWait = false;
    bool sequenceRunning = false;
    int waitTick = WaitTick;
    int pauseUnit = PauseUnit;
    QList<ToneStep> toneQueue;
    bool tonePlaying = false;
    // Counts the closings, so a tone started before one reports to nobody.
    int toneRound = 0;
    std::function<void()> afterSilence;
};
