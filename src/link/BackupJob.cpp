/*
 * Runs a backup or a restore as one write job of the console's pump. A backup builds its queue of
 * reads, opens the partial file and starts the pump; the file then receives lines through
 * console.backup until the job ends. A restore loads its commands from a file and starts the same
 * kind of job, with m_file left closed. The end comes in two signals: jobCompleted marks an open
 * backup as complete, and writeJobEnded then commits or closes the file. jobCompleted has to
 * arrive first, or a good backup would be closed without replacing its target.
 */
#include "link/BackupJob.h"

#include "link/CommandFileLoader.h"
#include "link/Console.h"
#include "link/MWriteSet.h"
#include "link/StripJob.h"

#include <utility>

namespace {

const QString Info = QStringLiteral("info");
const QString ErrorTitle = QStringLiteral("Error");

// A block of reads the loader generates: Start and Step 1 for every index of the End texts.
CommandPattern readPattern(const QString &head, const std::array<QString, 3> &ends)
{
    CommandPattern pattern;
    pattern.head = head;
    pattern.end = ends;
    for (int i = 0; i < CommandPattern::Indexes; ++i) {
        pattern.start[i] = QStringLiteral("1");
        pattern.step[i] = QStringLiteral("1");
    }
    return pattern;
}

const CommandPattern PortReads = readPattern(QStringLiteral("R_MOD"), {"8", "4", ""});
const CommandPattern SimReads = readPattern(QStringLiteral("R_SIM"), {"8", "4", "4"});
const CommandPattern TableReads = readPattern(QStringLiteral("R_PRT"), {"8", "4", ""});
const CommandPattern ChannelReads = readPattern(QStringLiteral("R_BCH"), {"30", "", ""});

// A single read, described by its place in the whole queue.
void appendSingle(ItemTable &queue, const QString &command, const QString &caption)
{
    // The number is the 1-based place the entry is about to take: with 32 entries queued, R_CLK is
    // captioned "CMD: R_CLK (CLOCK)33". It must be read before the append raises Count.
    queue.append(command, caption + QString::number(queue.Count + 1));
}

} // namespace

BackupJob::BackupJob(Console &console, QObject *parent) : QObject(parent), console(console)
{
    // The file stays attached for the life of this object; between backups it reports itself
    // closed, so no line can be written into it.
    console.backup.attach(m_file);
    // A completed restore leaves the flag false, because m_file is not open then.
    connect(&console.writePump, &MWriteSet::jobCompleted, this,
            [this] { m_complete = m_file.isOpen(); });
    connect(&console.strip.run(), &StatusStripRun::writeJobEnded, this, &BackupJob::jobEnded);
}

BackupJob::~BackupJob()
{
    // m_file dies with this object, so the console must let go of it first.
    console.backup.detach(m_file);
}

ItemTable BackupJob::backupReads(const Sections &included) const
{
    ItemTable queue;
    if (included[Port])
        appendBlock(queue, PortReads);
    if (included[Sim])
        appendBlock(queue, SimReads);
    if (included[BChannel]) {
        // This section also brings in the R_PRT block and four single reads, ahead of the R_BCH
        // block.
        appendBlock(queue, TableReads);
        appendSingle(queue, QStringLiteral("R_CCC"),
                     QStringLiteral("CMD: R_CCC (Call Clearing Causes)"));
        appendSingle(queue, QStringLiteral("R_WTP"), QStringLiteral("CMD: R_WTP"));
        appendSingle(queue, QStringLiteral("R_SEL"), QStringLiteral("CMD: R_SEL"));
        appendSingle(queue, QStringLiteral("R_EDN"), QStringLiteral("CMD: R_EDN"));
        appendBlock(queue, ChannelReads);
    }
    if (included[System])
        appendSingle(queue, QStringLiteral("R_CLK"), QStringLiteral("CMD: R_CLK (CLOCK)"));
    if (included[Isdn])
        appendSingle(queue, QStringLiteral("R_ISD"), QStringLiteral("CMD: R_ISD (ISDN)"));
    return queue;
}

int BackupJob::doBackup(const Sections &included, const QString &path)
{
    if (!mayStart())
        return 0;
    const ItemTable reads = backupReads(included);
    if (reads.Count == 0) {
        console.prompter->tell(CommandFileLoader::NoData, CommandFileLoader::NoDataTitle);
        return 0;
    }
    // Creating the file closes whatever m_file held and removes the old partial file, so it comes
    // only after the link, the pump and the queue have been checked.
    if (!m_file.create(path)) {
        console.prompter->tell(PathNotFound, Info);
        return 0;
    }
    g_PATH = path;
    if (!start(reads)) {
        // The target is untouched; only the newly created partial file remains on disk.
        m_file.close();
        return 0;
    }
    return reads.Count;
}

int BackupJob::doRestore(const QString &path)
{
    if (!mayStart())
        return 0;
    ItemTable commands;
    bool resetAfter = false;
    loader().LoadCMDFile(commands, CommandFileLoader::FileOnly, QString(), CommandPattern(), path,
                         resetAfter);
    if (commands.Count == 0) {
        console.prompter->tell(CommandFileLoader::NoData, CommandFileLoader::NoDataTitle);
        return 0;
    }
    // The reset goes behind all restored commands and counts in the result: 40 commands and a
    // reset give 41. A file that yields no commands has already returned above, whatever
    // resetAfter says.
    if (resetAfter)
        commands.append(QStringLiteral("C_RBT"), QStringLiteral("Reset request"));
    return start(commands) ? commands.Count : 0;
}

CommandFileLoader BackupJob::loader() const
{
    return CommandFileLoader(*console.prompter, *console.debugSink);
}

// Every read of the block, with the answer word that acknowledges it.
void BackupJob::appendBlock(ItemTable &queue, const CommandPattern &reads) const
{
    bool unused = false;
    // The answer word is the read word with its first letter changed: "R_MOD" gives "A_MOD".
    loader().LoadCMDFile(queue, CommandFileLoader::PatternOnly,
                         QStringLiteral("A_") + reads.head.mid(2), reads, QString(), unused);
}

// Nothing is queued, created or replaced while the link is down or another write runs.
bool BackupJob::mayStart()
{
    // The link is asked first; while it is down the pump is not asked at all.
    return console.linkUpOrTell() && !console.writePump.refuseWhileWriting();
}

// An Abort, the stop button, a lost link or a read skipped or run out of time leaves the old file
// as it was.
void BackupJob::jobEnded()
{
    // The flag is taken and cleared before any return, so it cannot carry over into the next job.
    const bool complete = std::exchange(m_complete, false);
    if (!m_file.isOpen())
        return;
    if (!complete) {
        m_file.close();
        return;
    }
    // commit() closes the file whether or not the rename succeeds, so the next backup starts from
    // a closed file.
    if (!m_file.commit()) {
        console.prompter->tell(NotReplaced.arg(m_file.target(), m_file.partialPath()), ErrorTitle,
                               Prompter::Icon::Critical);
    }
}

bool BackupJob::start(const ItemTable &commands)
{
    MWriteSet::WriteJob job;
    // Restores run under this kind too; jobEnded tells the two apart only by whether m_file is
    // open.
    job.kind = StripJob::Backup;
    job.testLink = false;
    return console.writePump.startWrite(commands, job);
}
