/*
 * Drives the real main window and its command-file window against an emulated gateway and checks
 * which commands reach the gateway and when a write job ends. Each test gets a new Rig, which owns
 * the prompter, the gateway, the console and the window. A test connects the link first, then
 * fills in the window's controls and presses the write button. From there the job runs in the
 * event loop, so the tests poll for its end before comparing the gateway's received lines and
 * checking that no message box came up.
 */
#include "EmulatedCommandFiles.h"
#include "EmulatorLink.h"
#include "FileBytes.h"
#include "GatewayEmulator.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "link/StripJob.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmFileload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// In milliseconds, and shorter than the 60000 typed as the job's time-out in several tests. A job
// that moved on only when its own time-out ran out would therefore fail the wait instead of
// passing slowly.
constexpr int JobTimeOut = 20000;

// Builds the 32 commands in board order, then position order: the key is board * 10 + position, so
// "R_SID" gives R_SID11 to R_SID14, then R_SID21, and so on up to R_SID84. Tests compare whole
// lists, so order and duplicates count.
QStringList portKeys(const QString &head)
{
    QStringList commands;
    for (int board = 1; board <= 8; ++board) {
        for (int position = 1; position <= 4; ++position)
            commands << head + QString::number(board * 10 + position);
    }
    return commands;
}

// The real main window and its command-file window against the emulated gateway, the link
// brought up over loopback TCP or a pty.
struct Rig
{
    Rig()
    {
        // The prompter is attached before the window is built, so it is already in place for
        // anything the window's construction or page building might ask.
        console.prompter.attach(prompter);
        window = std::make_unique<FrmPRIGroups>(console);
        // The pages with the launchers and the page a command file's answers fill, as their
        // first use builds them.
        for (int page : {FrmPRIGroups::Debug, FrmPRIGroups::System, FrmPRIGroups::Isdn})
            window->framMenu(page);
    }

    bool connect(bool pty) { return connectToEmulator(console.link, gateway, pty); }

    template <class T> T *find(const QString &name) const
    {
        // The search goes through all descendants by object name and type. A missing control
        // aborts the whole run, so callers can use the result without a null check.
        T *child = window->findChild<T *>(name);
        if (!child)
            qFatal("no control %s", qPrintable(name));
        return child;
    }
    void type(const QString &name, const QString &text) const
    {
        find<QLineEdit>(name)->setText(text);
    }
    void tick(int index) const
    {
        auto *box = find<QCheckBox>(QStringLiteral("chkInsertCmd%1").arg(index));
        // A click, unlike setChecked, also emits clicked(). It is skipped when the box is already
        // ticked, since a second click would untick it.
        if (!box->isChecked())
            box->click();
    }
    // The operator opens the window from the debug page, chooses a stored pattern, types the
    // time-out and writes.
    void writePattern(const QString &entry, const QString &timeOut)
    {
        find<QPushButton>(QStringLiteral("cmdWriteFromFile0"))->click();
        tick(frmFileload::CommandBox);
        auto *list = find<QComboBox>(QStringLiteral("cmbSavedCMD"));
        // Setting the index from code does not emit activated(), so the handler for a choice is
        // called directly on the next line. An entry that is not in the list gives index -1, which
        // selects nothing.
        list->setCurrentIndex(list->findText(entry));
        window->fileLoad().cmbSavedCMD_Click();
        // Typed after the pattern's handler has run, so the test's value is the last one set
        // before the write.
        type(QStringLiteral("txtTimeOut"), timeOut);
        find<QPushButton>(QStringLiteral("cmdWrite"))->click();
    }
    // Keeps the lines that contain the word anywhere, in the order they arrived.
    QStringList received(const QString &word) const { return gateway.receivedLines().filter(word); }
    // This also holds while no job has been started, so the tests go on to check what the gateway
    // received or what the job left behind.
    bool ended() { return !console.strip.run().writeJobActive(); }

    // Members are destroyed in reverse order: the window goes before the console it was built
    // with, and the command files before the gateway they refer to. Keep this order when adding
    // members.
    ScriptedPrompter prompter;
    GatewayEmulator gateway;
    EmulatedCommandFiles commandFiles{gateway};
    Console console;
    std::unique_ptr<FrmPRIGroups> window;
};

} // namespace

class TstFileloadE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }
    // Qt Test calls init and cleanup around every data row, so the TCP and pty rows each get their
    // own gateway and window.
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup() { rig.reset(); }

    void link_data()
    {
        QTest::addColumn<bool>("pty");
        QTest::newRow("TCP") << false;
        QTest::newRow("pty") << true;
    }

    // A minute's time-out leaves only the answers to move the job on: each read goes out after
    // the gateway's line holding "A_SID" for the one before it.
    void sidReadsFollowTheirAnswers_data() { link_data(); }
    void sidReadsFollowTheirAnswers()
    {
        QFETCH(bool, pty);
        QVERIFY(rig->connect(pty));
        rig->writePattern(QStringLiteral("SID"), QStringLiteral("60000"));
        // The command-file window is already hidden when the click on write returns, while the job
        // goes on in the background.
        QVERIFY(!rig->window->fileLoad().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(rig->ended(), JobTimeOut);
        // Equality with the full list shows that each port was read exactly once and in order,
        // with no repeats.
        QCOMPARE(rig->received(QStringLiteral("R_SID")), portKeys(QStringLiteral("R_SID")));
        QCOMPARE(rig->console.strip.run().panelText(StripPanel::Connect),
                 QStringLiteral("Write data complete successful.."));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    // With no time-out the job waits at an unanswered read for as long as it takes; the answer
    // that comes at last moves it on.
    void timeOutZeroWaitsForTheAnswer()
    {
        // Port 13 is the third key after 11 and 12, so the job stops with exactly three reads
        // sent.
        rig->commandFiles.silentPorts.insert(QStringLiteral("13"));
        QVERIFY(rig->connect(false));
        rig->writePattern(QStringLiteral("SID"), QStringLiteral("0"));
        QTRY_COMPARE(rig->received(QStringLiteral("R_SID")).size(), 3);
        // With time-out 0 the write timer is not running, yet the job is still active: only an
        // incoming answer can move it on.
        QVERIFY(!rig->console.strip.run().timerTicks(StripJob::WriteTimer));
        QVERIFY(rig->console.strip.run().writeJobActive());
        // Sends by hand the answer the emulator held back. The remaining reads, 14 to 84, must
        // then follow without a second read of 13.
        rig->gateway.sendLine(QStringLiteral("A_SID13,") + rig->commandFiles.simId("13"));
        QTRY_VERIFY_WITH_TIMEOUT(rig->ended(), JobTimeOut);
        QCOMPARE(rig->received(QStringLiteral("R_SID")), portKeys(QStringLiteral("R_SID")));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void cdrClearsEveryController()
    {
        QVERIFY(rig->connect(false));
        rig->writePattern(QStringLiteral("CDR"), QStringLiteral("60000"));
        QTRY_VERIFY_WITH_TIMEOUT(rig->ended(), JobTimeOut);
        QStringList controllers;
        // Only positions 1 and 3 of each board are expected: 11, 13, 21, 23 and so on to 83, which
        // makes 16 entries.
        for (int board = 1; board <= 8; ++board)
            controllers << QString::number(board * 10 + 1) << QString::number(board * 10 + 3);
        QCOMPARE(rig->commandFiles.clearedControllers, controllers);
        QCOMPARE(rig->received(QStringLiteral("C_CDR")).first(), QStringLiteral("C_CDR11,9#"));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    // Once a command-file job has ended, the gateway's answers reach the pages as before.
    void isdnRefreshFillsThePageAfterTheJob_data() { link_data(); }
    void isdnRefreshFillsThePageAfterTheJob()
    {
        QFETCH(bool, pty);
        QVERIFY(rig->connect(pty));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("cmd.txt"));
        // Two commands with CRLF line ends. The second may go out only after the expected response
        // to the first has come in.
        store(path, "R_SID11\r\nR_ISD\r\n");
        rig->find<QPushButton>(QStringLiteral("cmdWriteFromFile1"))->click();
        rig->tick(frmFileload::FileBox);
        rig->type(QStringLiteral("txtPath"), path);
        rig->type(QStringLiteral("txtResponse"), QStringLiteral("A_ISD"));
        rig->type(QStringLiteral("txtTimeOut"), QStringLiteral("60000"));
        // The reply has two lines, and only the second holds the "A_ISD" typed as the response to
        // wait for. The job has to get past the first line without taking it for the answer.
        rig->gateway.setAnswer(QStringLiteral("R_SID"), [](const QString &key) {
            return QStringList{QStringLiteral("A_SID") + key + QStringLiteral(",1"),
                               QStringLiteral("A_ISD")};
        });
        rig->find<QPushButton>(QStringLiteral("cmdWrite"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(rig->ended(), JobTimeOut);
        // Compares everything received, so any extra command sent before or during the job would
        // fail here.
        QCOMPARE(rig->gateway.receivedLines(), (QStringList{"R_SID11", "R_ISD"}));

        // Set after the job has ended, so the value expected on the page can come only from the
        // refresh. The eighth entry, 4321, is the one checked in the local number field.
        rig->gateway.settings().setIsdn(
            {"8", "1", "130", "49", "11", "8", "16", "4321", "5", "2", "9"});
        rig->find<QPushButton>(QStringLiteral("cmdIsdnRefresh"))->click();
        // The refresh is answered over the link, so the field is polled until the text arrives.
        QTRY_COMPARE_WITH_TIMEOUT(rig->find<QLineEdit>(QStringLiteral("TxtLocalNumber"))->text(),
                                  QStringLiteral("4321"), JobTimeOut);
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

private:
    std::unique_ptr<Rig> rig;
};

QTEST_MAIN(TstFileloadE2e)
#include "tst_fileload_e2e.moc"
