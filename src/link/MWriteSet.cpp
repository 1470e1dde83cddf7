/*
 * Runs two command queues held by the console, each moved on by the step events of its own
 * progress bar. A write step looks at the writeOK flag: if it is up, the command just sent is fed
 * to the answer parser and the next one goes out, otherwise the operator is asked what to do. The
 * result flags are lowered before each command is sent, so a flag found up belongs to the command
 * in flight. Skipped and refused commands gather in failedWrites, which decides how the job is
 * reported at its end.
 */
#include "link/MWriteSet.h"

#include "controls/common/BarMode.h"
#include "controls/common/CoolProgressRun.h"
#include "link/Console.h"

namespace {

const QString Info = QStringLiteral("info");
const QString CrLf = QStringLiteral("\r\n");
const QString NotComplete = QStringLiteral("Write data not complete seccesful : ");
const QString InProgress =
    QStringLiteral("A write to the gateway is in progress, please wait until it ends.");

constexpr int RefreshStepTime = 300;

} // namespace

// The hold callback stops the strip's job while the operator is being asked. The step handlers
// compare the job code themselves, because the strip and the bar report steps of other runs as
// well.
MWriteSet::MWriteSet(Console &console, QObject *parent)
    : QObject(parent), console(console),
      question(console.prompter, [this](bool held) { strip().holdJob(held); })
{
    connect(&strip(), &StatusStripRun::progressTime, this,
            [this](int tCode, int) { onStripStep(tCode); });
    connect(&strip(), &StatusStripRun::writeJobRanOut, this, &MWriteSet::onJobRanOut);
    connect(&monitorBar(), &CoolProgressRun::progressTime, this,
            [this](int tCode, int) { onMonitorBarStep(tCode); });
}

// The running job's queue, step and panel belong to it until it ends.
bool MWriteSet::refuseWhileWriting()
{
    if (!strip().writeJobActive())
        return false;
    tell(InProgress, Info);
    return true;
}

// The running job is checked first, because everything after that overwrites the queue and flags
// it works on. An empty command list still replaces the queue, but nothing is sent and no job
// starts.
bool MWriteSet::startWrite(const ItemTable &commands, const WriteJob &job)
{
    if (refuseWhileWriting())
        return false;
    if (job.testLink && !console.linkUpOrTell())
        return false;
    ItemTable &queue = console.writeQueue;
    queue = commands;
    queue.Index = 0;
    if (!queue.current()) {
        if (job.noChangeNotice)
            tell(QStringLiteral("No change in the data!!"), Info);
        return false;
    }
    // Must come before the first send: a writeOK left from an earlier job would pass for the
    // acknowledgement of entry 0.
    clearResult();
    console.data.Flags.failedWrites.clear();
    sendWrite();
    queue.Tag = 0;
    strip().StartProgress(job.kind, queue.Count, job.writeMode, job.interval);
    strip().setPanelText(job.panelPrefix + queue.current()->Description());
    return true;
}

// A step while the question is open does nothing, so the queue cannot move under the box. The test
// is on writeOK alone: a refusal and a missing answer take the same path.
void MWriteSet::writeQueue()
{
    if (question.isOpen() || !console.writeQueue.current())
        return;
    if (console.data.Flags.writeOK)
        acknowledged();
    else
        notAcknowledged();
}

// Builds one request per board and position, for example "R_STS12" for board 1, position 2, and
// sends the first before the bar starts. Later ones go out from RefreshQueue.
bool MWriteSet::startRefresh()
{
    if (!console.linkUpOrTell())
        return false;
    QList<QPair<QString, QString>> entries;
    for (int board = 1; board <= GatewayData::Boards; ++board) {
        for (int position = 1; position <= GatewayData::Positions; ++position) {
            entries.append({QStringLiteral("R_STS%1%2").arg(board).arg(position),
                            QStringLiteral("Get data from port %1")
                                .arg(CSpooling::PortIndex(board, position))});
        }
    }
    console.refreshQueue.fill(entries);
    console.data.Flags.refreshAnswered = false;
    sendRefresh();
    monitorBar().setText(QStringLiteral("Please wait..."));
    monitorBar().setVisible(true);
    monitorBar().StartProgress(BarMode::Refresh, RefreshStepTime, console.refreshQueue.Count);
    return true;
}

void MWriteSet::RefreshQueue()
{
    ItemTable &queue = console.refreshQueue;
    LinkFlags &flags = console.data.Flags;
    // Index counts from 0, so with 8 entries the step taken at index 7 ends the run instead of
    // sending.
    if (queue.Index >= queue.Count - 1) {
        // The flag is lowered for every request, so here it speaks only for the last one.
        const bool answered = flags.refreshAnswered;
        endRefresh();
        if (answered)
            monitorBar().setText(QStringLiteral("Refreshing data  complete seccessful!"));
        return;
    }
    // An unanswered request is passed over: the next status refresh asks again.
    ++queue.Index;
    // Lowered before the next request goes out, so that the previous port's answer is not counted
    // for it.
    flags.refreshAnswered = false;
    monitorBar().setText(queue.current()->Description());
    sendRefresh();
}

void MWriteSet::onStripStep(int tCode)
{
    if (tCode != StripJob::WriteCode)
        return;
    // The pace goes back to normal before the queue is stepped, so a command sent by this step
    // gets the full waiting time.
    strip().RestoreSpeed(StripJob::WriteTimer);
    writeQueue();
}

void MWriteSet::onMonitorBarStep(int tCode)
{
    if (tCode != BarMode::Refresh)
        return;
    monitorBar().RestoreSpeed(BarMode::Refresh);
    RefreshQueue();
}

StatusStripRun &MWriteSet::strip()
{
    return console.strip.run();
}

CoolProgressRun &MWriteSet::monitorBar()
{
    return console.monitorBar.run();
}

void MWriteSet::sendWrite()
{
    if (const ItemRec *entry = console.writeQueue.current())
        console.link.SendCommand(entry->Command());
}

void MWriteSet::resumeBars()
{
    // Only the pause held in the strip job's name is lifted. Both ways out of a job, finishJob and
    // abandon, come through here.
    console.cdrBar.run().PauseProgress(false, CoolProgressRun::PauseOwner::StripJob);
    monitorBar().PauseProgress(false, CoolProgressRun::PauseOwner::StripJob);
}

void MWriteSet::clearResult()
{
    console.data.Flags.writeOK = false;
    console.data.Flags.writeFailed = false;
}

// Reached only with a current entry, which writeQueue has checked. The parser gets the command
// before Index moves, since the entry is looked up through the queue.
void MWriteSet::acknowledged()
{
    // The record follows what was written, without a new read.
    const QString command = console.writeQueue.current()->Command();
    console.link.AnalyzeCmd(command, false);
    // Our own line cannot acknowledge the next command, which has not been sent yet; where it
    // counted as an acknowledgement (a command file without a response text), the hurry it
    // caused would ask about that command before the gateway could answer it.
    strip().RestoreSpeed(StripJob::WriteTimer);
    const ItemTable &queue = console.writeQueue;
    if (queue.Index >= queue.Count - 1)
        finishJob();
    else
        sendNext();
}

// The signal goes out before EndProgress, so a directly connected slot that calls startWrite is
// refused: the job still counts as running. If commands were skipped there is no signal, and their
// descriptions are listed for the operator instead.
void MWriteSet::finishJob()
{
    resumeBars();
    const QString &failed = console.data.Flags.failedWrites;
    if (failed.isEmpty())
        emit jobCompleted();
    strip().EndProgress(StripJob::WriteTimer);
    if (failed.isEmpty()) {
        strip().setPanelText(QStringLiteral("Write data complete successful.."));
        return;
    }
    strip().setPanelText(QStringLiteral("Write data not complete seccessful!"));
    tell(NotComplete + CrLf + failed, Info);
}

// Index moves first, then the flags are lowered, then the command is sent. In another order the
// old acknowledgement could count for the new command.
void MWriteSet::sendNext()
{
    ItemTable &queue = console.writeQueue;
    ++queue.Index;
    if (!queue.current())
        return;
    clearResult();
    strip().setPanelText(SendData + queue.current()->Description());
    sendWrite();
}

void MWriteSet::notAcknowledged()
{
    const ItemTable &queue = console.writeQueue;
    // A copy, because the text is still needed after the message box, during which other events
    // are handled.
    const QString description = queue.current()->Description();
    const bool last = queue.Index >= queue.Count - 1;
    const QString text = QStringLiteral("Error: can't write : ") + description + CrLf +
                         QStringLiteral("please check your data.");
    // The last command has nothing after it to go on with, so Ignore is not offered there and
    // Cancel is the default. Earlier in the queue the default is Retry.
    const Prompter::Button answer =
        last ? question.ask(text, description, Prompter::Retry | Prompter::Cancel, Prompter::Cancel)
             : question.ask(text, description, Prompter::Abort | Prompter::Retry | Prompter::Ignore,
                            Prompter::Retry);
    if (answer == Prompter::Retry) {
        // The step given back keeps the job from running out before the command is through.
        strip().setWritePosition(-1);
        clearResult();
        sendWrite();
    } else if (answer == Prompter::Ignore && !last) {
        // One description per line. Once this is not empty, finishJob reports an incomplete write
        // even if all later commands succeed.
        console.data.Flags.failedWrites += description + CrLf;
        sendNext();
    } else {
        // Abort, Cancel and any other answer end the job, and the remaining commands are not sent.
        abandon(description);
    }
}

// The description joins those skipped earlier, so the final message names them all. Commands after
// this one were never tried and are not listed.
void MWriteSet::abandon(const QString &description)
{
    console.data.Flags.failedWrites += description;
    resumeBars();
    strip().EndProgress(StripJob::WriteTimer);
    strip().setPanelText(QStringLiteral("failed write to gateway"));
    tell(QStringLiteral("Error: can't write data to : ") + CrLf + console.data.Flags.failedWrites,
         QStringLiteral("Error"));
}

// The strip used up its steps before the queue was through. With 5 commands and Index 3, entries 3
// and 4 are added to the list, after any skipped earlier. While the question is open nothing is
// reported, as the operator's answer decides how the job goes on.
void MWriteSet::onJobRanOut()
{
    // Only the settings, command-file and backup jobs are this pump's; the dial has its own.
    if (strip().g_PROG_MOD != StripJob::WriteCode || question.isOpen())
        return;
    const ItemTable &queue = console.writeQueue;
    if (!queue.current())
        return;
    QString &failed = console.data.Flags.failedWrites;
    for (int i = queue.Index; i < queue.Count; ++i)
        failed += queue.Items[i].Description() + CrLf;
    strip().setPanelText(QStringLiteral("Write data not complete seccessful!"));
    tell(NotComplete + CrLf + failed, Info);
}

void MWriteSet::sendRefresh()
{
    if (const ItemRec *entry = console.refreshQueue.current())
        console.link.SendCommand(entry->Command());
}

void MWriteSet::endRefresh()
{
    monitorBar().setText(QStringLiteral("Done"));
    monitorBar().EndProgress(BarMode::Refresh);
    monitorBar().setVisible(false);
}

void MWriteSet::tell(const QString &text, const QString &title)
{
    console.prompter->tell(text, title);
}
