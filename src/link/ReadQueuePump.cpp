/*
 * Sends the read queue's requests one at a time, driven by the steps of one of two bars, the
 * loading bar or the statistics bar. At each step readAnswered decides: an answered request makes
 * way for the next, an unanswered one is repeated until its tries are used up, and then the
 * operator is asked. When the bar's run ends, the page for the last request is filled, or the
 * statistics read's end action is called. Both kinds share one queue and one flag, so only the bar
 * in activeBar is listened to.
 */
#include "link/ReadQueuePump.h"

#include "controls/common/BarMode.h"
#include "controls/common/CoolProgressRun.h"
#include "link/AnswerFields.h"
#include "link/Console.h"
#include "link/PageFiller.h"
#include "model/NumberText.h"

namespace {

const QString CheckConnection =
    QStringLiteral("Can't get data from the gateway, please check your connection!.");
const QString GoOn =
    QStringLiteral("Can't get data from the gateway,Press Yes button to continue!.");

// Compared with Tries before a repeat: a request first sent with Tries 1 is repeated at 1, 2 and 3
// and given up at 4, which makes four sends.
constexpr int GiveUpAfterTries = 3;

bool containsAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (text.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

} // namespace

// The pause callback asks for bar() when the question opens, so it holds whichever bar is active
// then.
ReadQueuePump::ReadQueuePump(Console &console, QObject *parent)
    : QObject(parent), console(console), activeBar(&console.loadingBar.run()),
      question(console.prompter, [this](bool held) { bar().PauseProgress(held); })
{
    follow(console.loadingBar.run());
    follow(console.statsBar.run());
}

bool ReadQueuePump::startRead(const QList<QPair<QString, QString>> &entries, int timeValue,
                              int firstTries, LinkTest test)
{
    return startOn(console.loadingBar.run(), {}, entries, timeValue, firstTries, test);
}

bool ReadQueuePump::startStatsRead(const QList<QPair<QString, QString>> &entries, EndAction ended,
                                   int timeValue, int firstTries)
{
    return startOn(console.statsBar.run(), std::move(ended), entries, timeValue, firstTries);
}

// Stops the run without calling its end action or filling a page. A bar that is not the active one
// is left alone.
void ReadQueuePump::abandonRead(CoolProgressRun &bar)
{
    if (&bar != activeBar)
        return;
    if (bar.timerEnabled(BarMode::Read))
        bar.EndProgress(BarMode::Read);
    bar.setVisible(false);
}

bool ReadQueuePump::startOn(CoolProgressRun &run, EndAction ended,
                            const QList<QPair<QString, QString>> &entries, int timeValue,
                            int firstTries, LinkTest test)
{
    // Tested before anything is changed, so a read already under way goes on when the link is
    // down.
    if (test == LinkTest::TellWhenDown && !console.linkUpOrTell())
        return false;
    // Both windows' reads work on the one queue: the other window's read ends unseen.
    if (&run != activeBar)
        abandonRead(*activeBar);
    activeBar = &run;
    this->ended = std::move(ended);
    ItemTable &queue = console.readQueue;
    queue.fill(entries);
    // Lowered before the first send, or an answer to an earlier read would count for entry 0.
    console.data.Flags.readAnswered = false;
    // An empty queue has no entry 0: a stale command must not go out.
    if (ItemRec *first = queue.current()) {
        first->Tries = firstTries;
        sendCurrent();
    }
    bar().setVisible(true);
    bar().StartProgress(BarMode::Read, timeValue, queue.Count);
    const ItemRec *first = queue.current();
    bar().setText(QStringLiteral("Loading ") + (first ? first->Description() : QString()));
    return true;
}

// Ignored while a question is open. An answer to the last request sends nothing more: a statistics
// read ends here, while a page read only hides its bar and waits for onBarEnd.
void ReadQueuePump::RequestQueue()
{
    if (question.isOpen())
        return;
    const ItemTable &queue = console.readQueue;
    const bool atLast = queue.Index >= queue.Count - 1;
    if (console.data.Flags.readAnswered) {
        if (atLast && statsRead())
            endStatsRead();
        else if (atLast)
            hideBar(); // the bar's run goes on to its end, which fills the page
        else
            advanceAfterAnswer();
        return;
    }
    // No current entry and no answer, as with an empty queue: there is nothing to repeat, so the
    // operator is told.
    if (!queue.current()) {
        hideBar();
        ask(CheckConnection, Prompter::Ok, Prompter::Ok);
        if (statsRead())
            endStatsRead();
        return;
    }
    if (queue.current()->Tries > GiveUpAfterTries)
        giveUp();
    else
        repeatCurrent();
}

void ReadQueuePump::onBarStep(int tCode)
{
    if (tCode != BarMode::Read)
        return;
    // Before the queue is stepped, so that a request sent now has the normal time for its answer.
    bar().RestoreSpeed(BarMode::Read);
    RequestQueue();
    // Comes last, so the text names the entry the queue has just moved to.
    showLoadingText();
}

// Index still stands on the last request here, and its command chooses the page.
void ReadQueuePump::onBarEnd(int)
{
    bar().EndProgress(BarMode::Read);
    if (statsRead())
        endStatsRead();
    else if (const ItemRec *last = console.readQueue.current())
        fillPage(last->Command());
}

// Both bars stay connected for good. The comparison is made when an event arrives, so a change of
// activeBar silences the other bar without disconnecting it.
void ReadQueuePump::follow(CoolProgressRun &run)
{
    connect(&run, &CoolProgressRun::progressTime, this, [this, &run](int tCode, int) {
        if (&run == activeBar)
            onBarStep(tCode);
    });
    connect(&run, &CoolProgressRun::progressTimeEnd, this, [this, &run](int tCode) {
        if (&run == activeBar)
            onBarEnd(tCode);
    });
}

void ReadQueuePump::endStatsRead()
{
    hideBar();
    // When called from onBarEnd the run has already been ended, so it is not ended twice.
    if (bar().timerEnabled(BarMode::Read))
        bar().EndProgress(BarMode::Read);
    // Called last, when the bar is already hidden and stopped.
    ended();
}

CoolProgressRun &ReadQueuePump::bar()
{
    return *activeBar;
}

void ReadQueuePump::sendCurrent()
{
    console.link.SendCommand(console.readQueue.current()->Command());
}

void ReadQueuePump::hideBar()
{
    bar().setVisible(false);
}

void ReadQueuePump::advanceAfterAnswer()
{
    ItemTable &queue = console.readQueue;
    console.data.Flags.readAnswered = false;
    ++queue.Index;
    if (ItemRec *next = queue.current()) {
        // Tries belongs to the entry, so each request starts its own count.
        next->Tries = 1;
        sendCurrent();
    }
}

// Called for a request that used up its tries. If it was the last, the run ends with a notice.
// Otherwise it is passed over and the operator chooses between going on and stopping.
void ReadQueuePump::giveUp()
{
    ItemTable &queue = console.readQueue;
    if (queue.Index >= queue.Count - 1) {
        // Nothing of this run is shown: the page would present data that never came.
        hideBar();
        // The run is ended before the notice opens, so the bar cannot reach its end behind the box
        // and fill the page.
        bar().EndProgress(BarMode::Read);
        ask(CheckConnection, Prompter::Ok, Prompter::Ok);
        if (statsRead())
            ended();
        return;
    }
    ++queue.Index;
    if (ask(GoOn, Prompter::Yes | Prompter::No, Prompter::Yes) == Prompter::Yes) {
        // A late answer to the request passed over may have raised the flag while the box was
        // open. It must not count for the next one.
        console.data.Flags.readAnswered = false;
        if (ItemRec *next = queue.current()) {
            next->Tries = 1;
            sendCurrent();
        }
    } else if (statsRead()) {
        endStatsRead();
    } else {
        hideBar();
        bar().EndProgress(BarMode::Read);
    }
}

void ReadQueuePump::repeatCurrent()
{
    // The step that brought no answer is given back, so the bar does not run ahead of the data
    // and its run does not end before the queue's last request.
    bar().giveBackStep();
    ++console.readQueue.current()->Tries;
    console.data.Flags.readAnswered = false;
    sendCurrent();
}

void ReadQueuePump::showLoadingText()
{
    const ItemTable &queue = console.readQueue;
    const ItemRec *entry = queue.current();
    if (!entry)
        return;
    QString text = QStringLiteral("Loading ") + entry->Description();
    if (statsRead() || containsAny(entry->Command(), {"BCH", "SEL", "PRT", "PRF"})) {
        // Count cannot be 0 here, since there is a current entry. Index counts from 0: with 12
        // entries, index 3 shows 25% and the last one, 11, shows 92%, so the text never reaches
        // 100%.
        const double percent = 100.0 * queue.Index / queue.Count;
        text += QStringLiteral("   ") + QString::number(NumberText::roundHalfEven(percent)) +
                QLatin1Char('%');
    }
    bar().setText(text);
}

// The tests are independent of each other, so a command that holds several of these words fills
// several pages. The digits are taken from what follows the command word.
void ReadQueuePump::fillPage(const QString &command)
{
    PageFiller &page = *console.pageFiller;
    const QList<int> digits = AnswerFields::getIndexs(command.mid(AnswerFields::WordLength));
    // A key that is not all digits names no port or SIM.
    if (!digits.isEmpty()) {
        if (command.contains(QLatin1String("MOD")))
            page.ShowData(QStringLiteral("MOD"), digits);
        if (command.contains(QLatin1String("SIM")))
            page.ShowData(QStringLiteral("SIM"), digits);
    }
    if (containsAny(command, {"ISD", "SYS"}))
        page.ShowIsdnSettings();
    if (containsAny(command, {"CLK", "EML"}))
        page.InitTime();
    if (containsAny(command, {"PRT", "PRF", "BCH", "DST", "DAC", "SEL"}))
        page.FillTslTab();
}

Prompter::Button ReadQueuePump::ask(const QString &text, int buttons,
                                    Prompter::Button defaultButton)
{
    // The empty title stands for the application's title.
    return question.ask(text, QString(), buttons, defaultButton);
}
