#pragma once

#include "link/Prompter.h"
#include "link/PumpQuestion.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class Console;
class CoolProgressRun;

// The read queue's pump: sends the read requests one at a time on the steps of the main
// window's loading bar, repeats an unanswered one, gives it up with the operator's choice, and
// fills the page from the data record when the bar's run has ended. It handles the loading bar's
// step and end events itself from the moment it is created. The statistics window's read runs on
// the same queue on its own bar, with the window's end action in place of the page fill; one
// read runs at a time, and starting one ends the other window's.
class ReadQueuePump : public QObject
{
    Q_OBJECT

public:
    explicit ReadQueuePump(Console &console, QObject *parent = nullptr);

    // Whether a read first tests the link.
    enum class LinkTest
    {
        // The operator is told the gateway is not connected, and nothing starts.
        TellWhenDown,
        // The read starts anyway; what cannot be sent is tried again and given up on the
        // bar's steps like any unanswered request.
        None
    };

    // The loading bar's step in ms and the try count of a read's first request.
    static constexpr int StepTime = 500;
    static constexpr int FirstTries = 2;

    // Starts a read of (command, description) entries: the link test, the queue filled, entry 0
    // sent with firstTries as its try count, the loading bar shown and started with one step
    // per timeValue ms. False when the link test stops it (nothing changes).
    bool startRead(const QList<QPair<QString, QString>> &entries, int timeValue = StepTime,
                   int firstTries = FirstTries, LinkTest test = LinkTest::TellWhenDown);
    // The same read on the statistics bar: every step shows its percentage, and every way the
    // read ends (the last answer, a give-up, No, the run's end) hides and ends the bar and then
    // runs ended.
    using EndAction = std::function<void()>;
    bool startStatsRead(const QList<QPair<QString, QString>> &entries, EndAction ended,
                        int timeValue = 1000, int firstTries = 2);
    // Ends the read running on bar, if any: the bar ended and hidden, nothing filled or drawn.
    void abandonRead(CoolProgressRun &bar);

    // One step of the read: the next request, the same one again, or the end.
    void RequestQueue();

    // The loading bar's step and end handlers.
    void onBarStep(int tCode);
    void onBarEnd(int tCode);

private:
    bool startOn(CoolProgressRun &run, EndAction ended,
                 const QList<QPair<QString, QString>> &entries, int timeValue, int firstTries,
                 LinkTest test = LinkTest::TellWhenDown);
    void follow(CoolProgressRun &run);
    bool statsRead() const { return bool(ended); }
    void endStatsRead();
    CoolProgressRun &bar();
    void sendCurrent();
    void hideBar();
    void advanceAfterAnswer();
    void giveUp();
    void repeatCurrent();
    void showLoadingText();
    void fillPage(const QString &command);
    // A box of the pump, under the application title.
    Prompter::Button ask(const QString &text, int buttons, Prompter::Button defaultButton);

    Console &console;
    // The bar of the read last started, and the end action of a statistics read.
    CoolProgressRun *activeBar;
    EndAction ended;
    // The loading bar stands still while it is open.
    PumpQuestion question;
};
