/*
 * Runs whole backups and restores through the console's job, write pump and link against an
 * emulated gateway, then compares the files on disk and the lines the gateway received. A backup
 * queues read commands and turns each answer into a line of a partial file, which takes the
 * target's name only when the job ends complete. A restore sends the lines of a file as commands.
 * Both calls return the number of queued commands at once, and the work goes on in the event loop,
 * so tests connect first, start the job and then wait for ended(). Questions to the user go to a
 * scripted prompter that also records each box.
 */
#include "ExpectedBackup.h"
#include "FileBytes.h"
#include "PumpRig.h"
#include "TestPaths.h"
#include "link/BackupJob.h"
#include "link/MWriteSet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr BackupJob::Sections AllData{true, true, true, true, true, true};

// Sections is a row of flags, so the order in which a test names the sections is lost here. The
// order of the reads is therefore the job's own.
BackupJob::Sections only(std::initializer_list<BackupJob::Section> sections)
{
    BackupJob::Sections included{};
    for (BackupJob::Section section : sections)
        included[section] = true;
    return included;
}

// The real console against the emulated gateway over loopback TCP or a pty, with a gateway
// state that differs from the emulator's defaults where the backup lines transform it.
struct Rig : PumpRig
{
    Rig()
    {
        gateway.setClock(QDateTime(QDate(2026, 5, 4), QTime(10, 20)));
        gateway.timeSlots().ports[0] = {QStringLiteral("3"), QStringLiteral("05"),
                                        QStringLiteral("2")};
        gateway.timeSlots().channels[29] = {QStringLiteral("2"), QStringLiteral("0711")};
        gateway.timeSlots().numModif[3] = {QStringLiteral("0049"), QStringLiteral("0")};
        gateway.settings().setSimField(8, 4, 1, QStringLiteral("4711"));
        gateway.settings().setIsmVersion(QStringLiteral("5"));
    }

    // Connects over loopback TCP, or over a pseudo terminal when pty is set. The terminal has to
    // be open before the console is given its path, and the link counts as up only once
    // isConnected() turns true in the event loop.
    bool connect(bool pty)
    {
        if (!pty)
            return connectLink();
        if (!gateway.openPty())
            return false;
        console.link.InitCOM(gateway.ptyPath());
        console.link.FillBuffer();
        return QTest::qWaitFor([this] { return console.link.isConnected(); });
    }

    // A SIM answer sent and parsed: every line the gateway sent before it was handled too.
    void parseSimAnswer()
    {
        // Bytes arrive in order, so once this number shows up in the data, earlier lines have been
        // handled as well. If the wait fails, QTRY_COMPARE leaves only this helper and the calling
        // test runs on, though it is marked as failed.
        gateway.sendLine(QStringLiteral("A_SIM111,0551234,,,1,200,,0,15,0,0,00005923,127,00000000,"
                                        "0,00000000,0,00000000,0,0"));
        QTRY_COMPARE(console.data.Gateway.sim(1, 1, 1).PhoneNumber, QStringLiteral("0551234"));
    }

    BackupJob &job() { return console.backupJob; }
    bool ended() { return !strip().writeJobActive(); }
    QStringList received() const { return gateway.receivedLines(); }

    // Members are initialised in the order they are declared: path needs the folder and partial
    // needs path. The folder and all files in it are removed together with the rig.
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("gateway.bak"));
    QString partial = path + QStringLiteral(".partial");
};

// QFile::permissions() reports the current user's rights beside the owner's, and the tests compare
// for equality, so both pairs of flags are needed.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser;

// A device that takes so many bytes and refuses the rest, as a full disk does.
class FullDevice : public QBuffer
{
public:
    explicit FullDevice(qint64 room) : room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        // Refuses a write as a whole instead of taking the part that still fits, so the size never
        // passes room.
        if (size() + length > room)
            return -1;
        return QBuffer::writeData(data, length);
    }

private:
    qint64 room;
};

QStringList commands(const ItemTable &queue)
{
    QStringList list;
    for (const ItemRec &rec : queue.Items)
        list << rec.Command();
    return list;
}

} // namespace

class TstBackupE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }
    // A new rig for each data row gives it a gateway without received lines, a prompter without
    // boxes and an empty folder.
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup() { rig.reset(); }

    void readsOfTheSections_data()
    {
        QTest::addColumn<BackupJob::Sections>("included");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("description");
        const auto row = [](const char *name, BackupJob::Sections included, int count, int at,
                            const char *command, const char *description) {
            QTest::newRow(name) << included << count << at << QString(command)
                                << QString(description);
        };
        // The full queue of 228 is made up of 32 R_MOD reads, 128 R_SIM, 32 R_PRT, four single
        // reads from R_CCC to R_EDN, 30 R_BCH, the clock and ISDN. Descriptions with "Command (n)"
        // count within their group, while those with "CMD:" end in the place in the whole queue:
        // R_CCC at index 192 ends in 193.
        row("all: first", AllData, 228, 0, "R_MOD11", "Command (1): R_MOD11");
        row("all: last SIM", AllData, 228, 159, "R_SIM844", "Command (128): R_SIM844");
        row("all: first port", AllData, 228, 160, "R_PRT11", "Command (1): R_PRT11");
        row("all: causes", AllData, 228, 192, "R_CCC", "CMD: R_CCC (Call Clearing Causes)193");
        row("all: numbers", AllData, 228, 195, "R_EDN", "CMD: R_EDN196");
        row("all: B-channel 1", AllData, 228, 196, "R_BCH1", "Command (1): R_BCH1");
        row("all: B-channel 30", AllData, 228, 225, "R_BCH30", "Command (30): R_BCH30");
        row("all: clock", AllData, 228, 226, "R_CLK", "CMD: R_CLK (CLOCK)227");
        row("all: ISDN", AllData, 228, 227, "R_ISD", "CMD: R_ISD (ISDN)228");
        // The B-channel section brings the port table along: 32 R_PRT reads, four single ones and
        // 30 R_BCH make 66. R_CCC thus moves to index 32 and its description now ends in 33.
        row("B-CH: causes", only({BackupJob::BChannel}), 66, 32, "R_CCC",
            "CMD: R_CCC (Call Clearing Causes)33");
        row("B-CH: last", only({BackupJob::BChannel}), 66, 65, "R_BCH30", "Command (30): R_BCH30");
        // ISDN is named first, yet the clock is read first.
        row("ISDN and System: clock first", only({BackupJob::Isdn, BackupJob::System}), 2, 0,
            "R_CLK", "CMD: R_CLK (CLOCK)1");
        row("ISDN and System: ISDN", only({BackupJob::Isdn, BackupJob::System}), 2, 1, "R_ISD",
            "CMD: R_ISD (ISDN)2");
        row("SIM and Port", only({BackupJob::Sim, BackupJob::Port}), 160, 32, "R_SIM111",
            "Command (1): R_SIM111");
    }
    void readsOfTheSections()
    {
        QFETCH(BackupJob::Sections, included);
        QFETCH(int, count);
        QFETCH(int, at);
        const ItemTable reads = rig->job().backupReads(included);
        QCOMPARE(reads.Count, count);
        // Count is held apart from the list itself, so both have to agree with the expected
        // number.
        QCOMPARE(reads.Items.size(), count);
        QTEST(reads.Items[at].Command(), "command");
        QTEST(reads.Items[at].Description(), "description");
    }

    void noReadsSelected_data()
    {
        QTest::addColumn<BackupJob::Sections>("included");
        QTest::newRow("nothing") << BackupJob::Sections{};
        // The e-mail section has no reads of its own, so choosing it alone gives the same box as
        // choosing nothing.
        QTest::newRow("Email notification") << only({BackupJob::Email});
    }
    void noReadsSelected()
    {
        QFETCH(BackupJob::Sections, included);
        QVERIFY(rig->connect(false));
        QCOMPARE(rig->job().doBackup(included, rig->path), 0);
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text, QStringLiteral("No data to write!."));
        QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("no data"));
        QVERIFY(!QFile::exists(rig->path));
        QVERIFY(rig->received().isEmpty());
    }

    void backupOfAllData_data()
    {
        QTest::addColumn<bool>("pty");
        QTest::newRow("TCP") << false;
        QTest::newRow("pty") << true;
    }
    void backupOfAllData()
    {
        QFETCH(bool, pty);
        QVERIFY(rig->connect(pty));
        // The call returns as soon as the reads are queued, so the file must still be open here
        // and closed once the job has ended.
        QCOMPARE(rig->job().doBackup(AllData, rig->path), 228);
        QVERIFY(rig->job().fileOpen());
        QTRY_VERIFY_WITH_TIMEOUT(rig->ended(), 60000);
        QVERIFY(!rig->job().fileOpen());
        // The gateway must have seen each queued read once and in queue order, with nothing in
        // between.
        QCOMPARE(rig->received(), commands(rig->job().backupReads(AllData)));
        const QStringList expected = expectedBackupLines(rig->gateway);
        // The last line ends in a line break too, so the split leaves an empty string at the end.
        // Comparing line by line first makes a failure name the line that differs.
        QCOMPARE(QString::fromLatin1(contents(rig->path)).split(QStringLiteral("\r\n")),
                 expected + QStringList{QString()});
        QCOMPARE(contents(rig->path), backupBytes(expected));
        // The port was set to 3, 05, 2 in the rig, but its first field is written as 1. This
        // guards against an expected list that merely repeats the gateway's state.
        QVERIFY(expected.contains(QStringLiteral("C_PRT11,1,05,2")));
        QCOMPARE(QFile::permissions(rig->path), OwnerOnly);
        QVERIFY(!QFile::exists(rig->partial));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    // The lines go to an owner-only file beside the old one, which keeps its contents until the
    // backup is complete and is then replaced by an owner-only file, even one that was open to
    // all.
    void completeBackupReplacesTheOldFile()
    {
        store(rig->path, "old contents\r\n");
        QVERIFY(QFile::setPermissions(rig->path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadOther));
        // R_WTP is the 34th read of this section, after 32 ports and R_CCC. Left unanswered it
        // holds the job halfway, so both files can be looked at while the backup is running. Once
        // the silence is lifted, the scripted Retry sends it again and the job can finish.
        rig->gateway.timeSlots().silent << QStringLiteral("R_WTP");
        rig->prompter.answer({Prompter::Retry});
        QVERIFY(rig->connect(false));
        QCOMPARE(rig->job().doBackup(only({BackupJob::BChannel}), rig->path), 66);
        QCOMPARE(QFile::permissions(rig->partial), OwnerOnly);
        QTRY_COMPARE(rig->received().size(), 34);
        QCOMPARE(contents(rig->path), QByteArray("old contents\r\n"));
        rig->gateway.timeSlots().silent.clear();
        QTRY_VERIFY_WITH_TIMEOUT(rig->ended(), 30000);
        QCOMPARE(rig->prompter.boxes.size(), 1);
        // The B-channel section: from the first port table line to the clock and ISDN lines.
        const QStringList all = expectedBackupLines(rig->gateway);
        // Skips the 160 module and SIM lines at the front, and the length also leaves out the
        // clock and ISDN lines at the end: 160 + 2 = 162.
        QCOMPARE(contents(rig->path), backupBytes(all.mid(160, all.size() - 162)));
        QCOMPARE(QFile::permissions(rig->path), OwnerOnly);
        QVERIFY(!QFile::exists(rig->partial));
    }

    // A line that does not reach the file is reported, so it is not taken as acknowledged.
    void failedWriteIsReported()
    {
        BackupFile file;
        // Twelve bytes hold C_WTP30, which takes nine with its line break. C_SEL0 would need more
        // than the three that remain, so its write fails. After close() a write must fail as well,
        // since there is no device left.
        file.writeTo(std::make_unique<FullDevice>(12));
        QVERIFY(file.isOpen());
        QVERIFY(file.writeLine(QStringLiteral("C_WTP30")));
        QVERIFY(!file.writeLine(QStringLiteral("C_SEL0")));
        file.close();
        QVERIFY(!file.isOpen());
        QVERIFY(!file.writeLine(QStringLiteral("C_SEL0")));
    }

    void uncreatableFileStartsNothing()
    {
        QVERIFY(rig->connect(false));
        // The folder "missing" does not exist, so the file cannot be created and no read may be
        // sent.
        const QString path = rig->folder.filePath(QStringLiteral("missing/gateway.bak"));
        QCOMPARE(rig->job().doBackup(AllData, path), 0);
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text, QStringLiteral("Path not found !"));
        QVERIFY(rig->received().isEmpty());
        QVERIFY(rig->ended());
    }

    // A backup that does not end complete leaves the last good file as it was; the lines it got
    // are kept beside it, owner-only, in a file closed at the job's end that an answer arriving
    // later does not reach.
    void incompleteBackupKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("stop button") << QStringLiteral("stop");
        QTest::newRow("disconnect") << QStringLiteral("disconnect");
        QTest::newRow("Abort") << QStringLiteral("abort");
    }
    void incompleteBackupKeepsTheOldFile()
    {
        QFETCH(QString, end);
        store(rig->path, "last good backup\r\n");
        rig->gateway.timeSlots().silent << QStringLiteral("R_WTP");
        rig->prompter.answer({Prompter::Abort});
        QVERIFY(rig->connect(false));
        QCOMPARE(rig->job().doBackup(only({BackupJob::BChannel}), rig->path), 66);
        QTRY_COMPARE(rig->received().size(), 34);
        // The three ways out are taken while the 34th read is still waiting. In the last one the
        // write timer is ticked by hand, which brings up the question without the real wait, and
        // the scripted Abort ends the job.
        if (end == u"stop")
            rig->strip().stopClicked();
        else if (end == u"disconnect")
            rig->strip().StartProgress(StripJob::Disconnect);
        else
            rig->strip().tick(StripJob::WriteTimer);
        QVERIFY(rig->ended());
        QVERIFY(!rig->job().fileOpen());
        // This is the answer the stopped job was waiting for. The SIM answer sent after it proves
        // that it has been handled before the files are compared; otherwise the check could pass
        // merely because the line had not arrived yet.
        rig->gateway.sendLine(QStringLiteral("A_WTP30"));
        rig->parseSimAnswer();
        QCOMPARE(contents(rig->path), QByteArray("last good backup\r\n"));
        // 32 port lines and the causes line were answered before R_WTP, which makes 33.
        QCOMPARE(contents(rig->partial),
                 backupBytes(expectedBackupLines(rig->gateway).mid(160, 33)));
        QCOMPARE(QFile::permissions(rig->partial), OwnerOnly);
    }

    // An ISDN answer that holds no setting is no line of the file, and the read is asked about.
    void isdnAnswerWithoutSettings()
    {
        // The clock is read first and answered normally, so its line is in the partial file when
        // the ISDN read fails. The target must not appear, because the job did not end complete.
        rig->gateway.setAnswer(QStringLiteral("R_ISD"),
                               [](const QString &) { return QStringList{"A_ISD5"}; });
        rig->prompter.answer({Prompter::Cancel});
        QVERIFY(rig->connect(false));
        QCOMPARE(rig->job().doBackup(only({BackupJob::System, BackupJob::Isdn}), rig->path), 2);
        QTRY_VERIFY_WITH_TIMEOUT(rig->ended(), 10000);
        QCOMPARE(rig->prompter.boxes.size(), 2);
        QCOMPARE(
            rig->prompter.boxes[0].text,
            QStringLiteral("Error: can't write : CMD: R_ISD (ISDN)2\r\nplease check your data."));
        QCOMPARE(contents(rig->partial),
                 backupBytes(expectedBackupLines(rig->gateway).filter(QStringLiteral("C_CLK"))));
        QVERIFY(!QFile::exists(rig->path));
    }

    // A complete backup whose lines cannot take the file's name says where they are.
    void completeBackupThatCannotReplaceTheFile()
    {
        // Makes the target a folder with something in it, so that no file can be renamed over it.
        // The backup itself still runs to its end.
        QVERIFY(QDir().mkpath(rig->path + QStringLiteral("/inside")));
        QVERIFY(rig->connect(false));
        QCOMPARE(rig->job().doBackup(only({BackupJob::Isdn}), rig->path), 1);
        QTRY_VERIFY(rig->ended());
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text,
                 QStringLiteral("The backup could not replace %1.\r\nIts lines are kept in %2.")
                     .arg(rig->path, rig->partial));
        QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(contents(rig->partial), backupBytes({expectedBackupLines(rig->gateway).last()}));
    }

    // A read the gateway refuses is asked about; skipped, it leaves no line in the file.
    void refusedReadIsAskedAbout()
    {
        rig->gateway.setAnswer(QStringLiteral("R_CLK"),
                               [](const QString &) { return QStringList{"ERROR"}; });
        // Ignore lets the job go on to the ISDN read, so the partial file holds that line alone. A
        // skipped read still makes the backup incomplete, so the target is not created.
        rig->prompter.answer({Prompter::Ignore});
        QVERIFY(rig->connect(false));
        QCOMPARE(rig->job().doBackup(only({BackupJob::System, BackupJob::Isdn}), rig->path), 2);
        QTRY_VERIFY(rig->ended());
        QCOMPARE(
            rig->prompter.boxes[0].text,
            QStringLiteral("Error: can't write : CMD: R_CLK (CLOCK)1\r\nplease check your data."));
        QCOMPARE(contents(rig->partial), backupBytes({expectedBackupLines(rig->gateway).last()}));
        QVERIFY(!QFile::exists(rig->path));
    }

    void restoreOfABackup()
    {
        QVERIFY(rig->connect(true));
        const QStringList lines = expectedBackupLines(rig->gateway);
        store(rig->path, backupBytes(lines));
        QCOMPARE(rig->job().doRestore(rig->path), lines.size());
        QCOMPARE(rig->console.writeQueue.Items[1].Description(),
                 QStringLiteral("Wite from file Line: 2"));
        QTRY_VERIFY_WITH_TIMEOUT(rig->ended(), 60000);
        QCOMPARE(rig->received(), lines);
        QVERIFY(rig->console.data.Flags.failedWrites.isEmpty());
        QCOMPARE(rig->strip().panelText(QStringLiteral("connect")),
                 QStringLiteral("Write data complete successful.."));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    // A reset request follows when the last port, B-channel or ISDN line is not the ISDN one.
    void resetRequestAfterTheLastLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("sent");
        // C_WTP30 plays no part in the choice: the last line that does is C_ISD8, so nothing is
        // added. In the next row C_BCH1 comes after C_ISD8, so C_RBT follows at the very end,
        // behind C_WTP30. Blank lines are dropped, and a bare line feed ends a line as well.
        QTest::newRow("ISDN last") << QByteArray("C_BCH1,1,\r\n\r\nC_ISD8,4\r\nC_WTP30\r\n")
                                   << QStringList{"C_BCH1,1,", "C_ISD8,4", "C_WTP30"};
        QTest::newRow("B-channel last") << QByteArray("C_ISD8,4\r\n   \r\nC_BCH1,1,\r\nC_WTP30\r\n")
                                        << QStringList{"C_ISD8,4", "C_BCH1,1,", "C_WTP30", "C_RBT"};
        QTest::newRow("port only")
            << QByteArray("C_PRT11,1,05,2\n") << QStringList{"C_PRT11,1,05,2", "C_RBT"};
        QTest::newRow("neither") << QByteArray("C_WTP30\r\n") << QStringList{"C_WTP30"};
    }
    void resetRequestAfterTheLastLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, sent);
        QVERIFY(rig->connect(false));
        store(rig->path, file);
        QCOMPARE(rig->job().doRestore(rig->path), sent.size());
        QCOMPARE(rig->console.writeQueue.Items.last().Description(),
                 sent.last() == u"C_RBT"
                     ? QStringLiteral("Reset request")
                     : QStringLiteral("Wite from file Line: %1").arg(sent.size()));
        QTRY_VERIFY(rig->ended());
        QCOMPARE(rig->received(), sent);
    }

    // A refused line gets the pump's question; the gateway's other answers are parsed meanwhile,
    // and none of them counts as the line's acknowledgement.
    void refusedLineAndAnswersMeanwhile()
    {
        // Silence on C_SIM keeps the second line waiting, so the SIM answer arrives while an
        // acknowledgement is still due. It must be stored without setting writeOK. Only the ERROR
        // sent by hand then brings up the question, and after Abort the third line is never sent.
        rig->gateway.settings().setReply(QStringLiteral("C_SIM"), EmulatedSettings::Reply::Silent);
        rig->prompter.answer({Prompter::Abort});
        QVERIFY(rig->connect(false));
        store(rig->path, "C_WTP30\r\nC_SIM111,,,,0\r\nC_ISD8,4\r\n");
        QCOMPARE(rig->job().doRestore(rig->path), 3);
        QTRY_COMPARE(rig->received().size(), 2);
        rig->parseSimAnswer();
        QVERIFY(!rig->console.data.Flags.writeOK);
        rig->gateway.sendLine(QStringLiteral("ERROR"));
        QTRY_VERIFY(!rig->prompter.boxes.isEmpty());
        QCOMPARE(rig->prompter.boxes[0].text,
                 QStringLiteral("Error: can't write : Wite from file Line: 2\r\nplease check your "
                                "data."));
        QTRY_VERIFY(rig->ended());
        QCOMPARE(rig->received(), (QStringList{"C_WTP30", "C_SIM111,,,,0"}));
    }

    void restoreWithoutCommands_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blank lines") << QByteArray("\r\n  \r\n\n");
    }
    void restoreWithoutCommands()
    {
        QFETCH(QByteArray, file);
        QVERIFY(rig->connect(false));
        store(rig->path, file);
        QCOMPARE(rig->job().doRestore(rig->path), 0);
        QCOMPARE(rig->prompter.boxes.last().text, QStringLiteral("No data to write!."));
        QVERIFY(rig->received().isEmpty());
    }

    // A path of spaces counts as no file, which gives a box of its own, and the empty queue that
    // follows gives the second one.
    void restorePathOfBlanks()
    {
        QVERIFY(rig->connect(false));
        QCOMPARE(rig->job().doRestore(QStringLiteral("   ")), 0);
        QCOMPARE(rig->prompter.boxes.size(), 2);
        QCOMPARE(rig->prompter.boxes[0].text, QStringLiteral("No file to write!."));
        QCOMPARE(rig->prompter.boxes[1].text, QStringLiteral("No data to write!."));
    }

    void linkDownStartsNothing()
    {
        // No link has been set up in this test. Each call stops at that check with a single box,
        // before a file is created or read.
        QCOMPARE(rig->job().doBackup(AllData, rig->path), 0);
        QCOMPARE(rig->job().doRestore(rig->path), 0);
        QCOMPARE(rig->prompter.boxes.size(), 2);
        QCOMPARE(rig->prompter.boxes[0].text,
                 QStringLiteral("the gateway not connected, you must to connect first."));
        QVERIFY(!QFile::exists(rig->path));
    }

    // A backup asked for while another write runs leaves an existing file as it was.
    void busyLinkKeepsTheFile()
    {
        store(rig->path, "kept\r\n");
        QVERIFY(rig->connect(false));
        // Starts a write and asks for the backup without waiting in between, so the pump is still
        // busy. The refusal has to come before the target is touched.
        QVERIFY(rig->console.writePump.startWrite(
            PumpRig::queueOf({{QStringLiteral("C_WTP30"), QStringLiteral("wait")}})));
        QCOMPARE(rig->job().doBackup(AllData, rig->path), 0);
        QCOMPARE(contents(rig->path), QByteArray("kept\r\n"));
    }

private:
    std::unique_ptr<Rig> rig;
};

QTEST_GUILESS_MAIN(TstBackupE2e)
#include "tst_backup_e2e.moc"
