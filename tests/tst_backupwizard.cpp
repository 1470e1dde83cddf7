/*
 * Drives the backup and restore wizard from start to finish against an emulated gateway and checks
 * the pages, the prompts, the lines the gateway receives and the files on disk. A new Shell is
 * made and connected for each test run; it holds the emulator, the console, the main window and a
 * temporary folder. A test opens the wizard through the main window, clicks its widgets by object
 * name, and then polls, because the job advances only while the event loop runs. Message boxes are
 * recorded by the scripted prompter and file choices are answered by a lambda, so neither waits
 * for a person. The About window, opened from the same main window, is tested here too.
 */
#include "EmulatorLink.h"
#include "ExpectedBackup.h"
#include "FileBytes.h"
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "controls/common/ctlHyperLink.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmAbout.h"
#include "mainwin/frmBackup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The main window with its launchers, connected to the emulated gateway over loopback TCP.
struct Shell
{
    Shell()
    {
        // The prompter is attached before the window is built on the console, so the window finds
        // it in place from the start.
        console.prompter.attach(prompter);
        window = std::make_unique<FrmPRIGroups>(console);
        gateway.setClock(QDateTime(QDate(2026, 5, 4), QTime(10, 20)));
    }

    // Clicks the main window's backup button and returns the wizard. A second call while the
    // wizard is up returns the same one on its current page, as launchers() relies on. Call it
    // before in(), click(), page() or typePath(), which all go through backupWizard().
    frmBackup &open()
    {
        window->findChild<QPushButton *>(QStringLiteral("cmdBackup"))->click();
        frmBackup *wizard = window->backupWizard();
        // Stands in for the file chooser: it notes the mode and filter of each request in chosen,
        // then returns the fixed path for saving or restoring.
        wizard->chooseFile = [this](bool save, const QString &filter) {
            chosen << QStringLiteral("%1|%2").arg(save ? "save" : "open", filter);
            return save ? path : restorePath;
        };
        return *wizard;
    }
    // Finds a child of the open wizard by object name. Both pointers are used unchecked by the
    // callers: backupWizard() is null once the wizard has been closed, and a misspelt name or
    // wrong type gives a null widget.
    template <class T> T *in(const char *name) const
    {
        return window->backupWizard()->findChild<T *>(QLatin1String(name));
    }
    void click(const char *name) const { in<QPushButton>(name)->click(); }
    int page() const { return window->backupWizard()->GetPage(); }
    // Welcome, then the backup page with "Custom" and the boxes given ticked, or "All data".
    void toBackupPage(const QList<int> &boxes = {})
    {
        // This Next must be pressed on the welcome page with the backup way chosen. A test that
        // chose restore earlier has to go back and click optBackup first.
        click("cmdNext");
        if (boxes.isEmpty())
            return;
        in<QRadioButton>("optData1")->click();
        // The numbers are the suffixes of the box names, so {1, 3} ticks chkBackup1 and
        // chkBackup3. setChecked() sets the tick whatever it was before, where a click would
        // toggle it.
        for (int box : boxes)
            in<QCheckBox>(qPrintable(QStringLiteral("chkBackup%1").arg(box)))->setChecked(true);
    }
    void typePath(const QString &text) const { in<QLineEdit>("txtBackupPath")->setText(text); }
    // Also true before a job has started, so waiting on it means something only after Next has set
    // one going.
    bool ended() { return !console.strip.run().writeJobActive(); }

    GatewayEmulator gateway;
    Console console;
    ScriptedPrompter prompter;
    // Members are destroyed in reverse order, so the window goes before the prompter, console and
    // gateway declared above it. Keep it below them.
    std::unique_ptr<FrmPRIGroups> window;
    QTemporaryDir folder;
    // Initialised from folder, which therefore has to be declared first. Neither this file nor the
    // restore file exists until a test or a job writes it.
    QString path = folder.filePath(QStringLiteral("gateway.bak"));
    QString restorePath = folder.filePath(QStringLiteral("restore.txt"));
    QStringList chosen;
};

} // namespace

class TstBackupWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }
    void init()
    {
        // Runs before each test and each data row, so ticks, recorded boxes, received lines and
        // files never carry over from one to the next.
        shell = std::make_unique<Shell>();
        QVERIFY(connectToEmulator(shell->console.link, shell->gateway));
    }
    void cleanup() { shell.reset(); }

    // Each page as the operator reaches it; the progress page after a backup of the ISDN line.
    void pagesShot()
    {
        frmBackup &wizard = shell->open();
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Backup or Restore Wizard"));
        QVERIFY(!wizard.parentWidget());
        QVERIFY(!wizard.isModal());
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QCOMPARE(shell->in<QPushButton>("cmdBack")->text(), QStringLiteral("< &Back"));
        QVERIFY(!shell->in<QPushButton>("cmdBack")->isEnabled());
        QCOMPARE(shell->in<QLabel>("lblStatus")->text(), QStringLiteral("End"));
        QVERIFY(shell->in<QLabel>("lblCount")->text().isEmpty());
        saveGrab(wizard, QStringLiteral("backup_wizard_welcome"));
        shell->in<QRadioButton>("optRestore")->click();
        shell->click("cmdNext");
        shell->click("txtBrowseRES");
        saveGrab(wizard, QStringLiteral("backup_wizard_restore"));
        shell->click("cmdBack");
        shell->in<QRadioButton>("optBackup")->click();
        shell->toBackupPage({1, 3});
        shell->click("cmdBrowse");
        saveGrab(wizard, QStringLiteral("backup_wizard_backup"));
        // The picture above shows two ticks; only box 3 is left for the real backup, which keeps
        // the job short.
        shell->in<QCheckBox>("chkBackup1")->setChecked(false);
        shell->click("cmdNext");
        QTRY_VERIFY(shell->ended());
        saveGrab(wizard, QStringLiteral("backup_wizard_progress"));
    }

    void aboutShot()
    {
        frmAbout about;
        about.setAboutText(FrmPRIGroups::aboutText(QStringLiteral("4.12")));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        saveGrab(about, QStringLiteral("about"));
    }

    // The fourth line ends after its two blanks until the gateway reports its system version.
    void aboutBeforeAndAfterTheSystemAnswer()
    {
        QCOMPARE(aboutShown(), QStringLiteral("Corvanta\nTessaly\nVersion: 3.0.3 build 17\n"
                                              "Hardware Version: V3.x  \n"));
        shell->console.link.SendCommand(QStringLiteral("R_SYS"));
        // The answer comes back over TCP, so it is polled for while events are processed; a plain
        // compare would run before it arrived.
        QTRY_COMPARE(shell->console.data.Gateway.Isdn.SystemVersion, QStringLiteral("1.05"));
        QCOMPARE(aboutShown(), QStringLiteral("Corvanta\nTessaly\nVersion: 3.0.3 build 17\n"
                                              "Hardware Version: V3.x  1.05\n"));
    }

    // Next leads to the page of the chosen way and Back returns from it, with the buttons of
    // the page reached.
    void nextAndBack()
    {
        shell->open();
        shell->in<QRadioButton>("optRestore")->click();
        shell->click("cmdNext");
        QCOMPARE(shell->page(), int(frmBackup::RestorePage));
        QVERIFY(shell->in<QPushButton>("cmdBack")->isEnabled());
        shell->click("cmdBack");
        QCOMPARE(shell->page(), int(frmBackup::Welcome));
        QVERIFY(!shell->in<QPushButton>("cmdBack")->isEnabled());
        shell->in<QRadioButton>("optBackup")->click();
        shell->click("cmdNext");
        QCOMPARE(shell->page(), int(frmBackup::BackupPage));
        shell->click("cmdBrowse");
        shell->click("cmdBack");
        shell->in<QRadioButton>("optRestore")->click();
        shell->click("cmdNext");
        shell->click("txtBrowseRES");
        // One entry per browse click, in click order. The filters differ in the capital of
        // "Backup", and the compare is case-sensitive.
        QCOMPARE(shell->chosen, (QStringList{"save|PRI Backup file (*.bak *.txt)",
                                             "open|PRI backup file (*.bak *.txt)"}));
        QCOMPARE(shell->in<QLineEdit>("txtBackupPath")->text(), shell->path);
        QCOMPARE(shell->in<QLineEdit>("txtPathRestore")->text(), shell->restorePath);
    }

    void welcomeNeedsTheLink()
    {
        // Undoes the connection made by init(), so that Next meets a closed link.
        shell->console.link.Disconnect();
        shell->open();
        shell->click("cmdNext");
        QCOMPARE(shell->page(), int(frmBackup::Welcome));
        QCOMPARE(shell->prompter.boxes.size(), 1);
        QCOMPARE(shell->prompter.boxes[0].text,
                 QStringLiteral("the gateway not connected, you must to connect first."));
    }

    // "All data" greys the boxes and keeps their ticks, and backs up every section.
    void allDataKeepsTheTicks()
    {
        shell->open();
        shell->toBackupPage({4});
        QCheckBox *bch = shell->in<QCheckBox>("chkBackup4");
        QVERIFY(bch->isEnabled());
        shell->in<QRadioButton>("optData0")->click();
        QVERIFY(!bch->isEnabled());
        QVERIFY(bch->isChecked());
        shell->typePath(shell->path);
        shell->click("cmdNext");
        // The queue is already filled when click() returns: all 228 entries, not just those of the
        // ticked box 4.
        QCOMPARE(shell->console.writeQueue.Count, 228);
    }

    void refusedBackupPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("blank") << QStringLiteral("   ");
        QTest::newRow("empty") << QString();
        QTest::newRow("no such folder") << QStringLiteral("missing/gateway.bak");
        QTest::newRow("a folder") << QStringLiteral(".");
    }
    void refusedBackupPaths()
    {
        QFETCH(QString, path);
        shell->open();
        shell->toBackupPage();
        // Blank and empty text is typed as it stands. Joined to the folder, three blanks would
        // become a file name inside an existing folder and no longer test a blank path. The other
        // rows are placed under the temporary folder, so "." names that folder itself.
        shell->typePath(path.trimmed().isEmpty() ? path : shell->folder.filePath(path));
        shell->click("cmdNext");
        QCOMPARE(shell->page(), int(frmBackup::BackupPage));
        QCOMPARE(shell->prompter.boxes.size(), 1);
        QCOMPARE(shell->prompter.boxes[0].text, QStringLiteral("Path not found !"));
        QCOMPARE(shell->prompter.boxes[0].title, QStringLiteral("info"));
        QVERIFY(shell->gateway.receivedLines().isEmpty());
    }

    void existingBackupFile_data()
    {
        QTest::addColumn<Prompter::Button>("answer");
        QTest::newRow("Yes") << Prompter::Yes;
        QTest::newRow("No") << Prompter::No;
    }
    void existingBackupFile()
    {
        QFETCH(Prompter::Button, answer);
        store(shell->path, "old\r\n");
        // The answer is queued before Next, because the question is asked while the click is still
        // being handled.
        shell->prompter.answer({answer});
        shell->open();
        shell->toBackupPage({3});
        shell->typePath(shell->path);
        shell->click("cmdNext");
        QCOMPARE(shell->prompter.boxes.size(), 1);
        const ScriptedPrompter::Box &box = shell->prompter.boxes[0];
        QCOMPARE(box.text, shell->path + QStringLiteral("  already exists.\r\nDo you want to "
                                                        "replace it?"));
        QVERIFY(box.title.isEmpty());
        QCOMPARE(box.icon, Prompter::Icon::Warning);
        QCOMPARE(box.buttons, Prompter::Yes | Prompter::No);
        QCOMPARE(box.defaultButton, Prompter::No);
        if (answer == Prompter::No) {
            QCOMPARE(shell->page(), int(frmBackup::BackupPage));
            QCOMPARE(contents(shell->path), QByteArray("old\r\n"));
            QVERIFY(shell->gateway.receivedLines().isEmpty());
            return;
        }
        QCOMPARE(shell->page(), int(frmBackup::Progress));
        QTRY_VERIFY(shell->ended());
        // Box 3 covers just the last of the expected lines, so the new file holds that one line
        // and nothing of "old".
        QCOMPARE(contents(shell->path), backupBytes({expectedBackupLines(shell->gateway).last()}));
    }

    void nothingSelected()
    {
        shell->open();
        // Box 5 is ticked, yet by itself it gives the backup nothing to write, so the wizard
        // reports that and creates no file.
        shell->toBackupPage({5});
        shell->typePath(shell->path);
        shell->click("cmdNext");
        QCOMPARE(shell->prompter.boxes.size(), 1);
        QCOMPARE(shell->prompter.boxes[0].text, QStringLiteral("No data to write!."));
        QVERIFY(!QFile::exists(shell->path));
    }

    // The bar and the percentage follow the job's steps: the whole part of the share done.
    void progressOfAllData()
    {
        QString at57;
        // Starts at a value the bar cannot match, so the test fails if step 57 is never reported.
        int value57 = -1;
        connect(&shell->console.strip.run(), &StatusStripRun::progressTime, this,
                [&](int, int index) {
                    // Step 57 of 228 is exactly a quarter: 57 * 100 / 228 = 25, so the label must
                    // read "25 %" while the bar stands at 57.
                    if (index != 57)
                        return;
                    at57 = shell->in<QLabel>("lblCount")->text();
                    value57 = shell->in<QProgressBar>("prgStatus")->value();
                });
        shell->open();
        shell->toBackupPage();
        shell->typePath(shell->path);
        shell->click("cmdNext");
        QCOMPARE(shell->in<QLabel>("lblStatus")->text(), QStringLiteral("Backup data ..."));
        QCOMPARE(shell->in<QProgressBar>("prgStatus")->maximum(), 228);
        // The full backup has 228 steps, so it gets a minute in place of the macro's default five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(shell->ended(), 60000);
        QCOMPARE(at57, QStringLiteral("25 %"));
        QCOMPARE(value57, 57);
        QCOMPARE(contents(shell->path), backupBytes(expectedBackupLines(shell->gateway)));
    }

    // Closing the wizard leaves the job and its file to run to their end.
    void closedMidBackup()
    {
        shell->open();
        shell->toBackupPage();
        shell->typePath(shell->path);
        shell->click("cmdNext");
        // Twenty received lines show that the job is well under way, with most of the 228 still to
        // come when the wizard closes.
        QTRY_VERIFY(shell->gateway.receivedLines().size() >= 20);
        shell->click("cmdClose");
        QTRY_VERIFY(!shell->window->backupWizard());
        QVERIFY(!shell->ended());
        QTRY_VERIFY_WITH_TIMEOUT(shell->ended(), 60000);
        QVERIFY(!shell->console.backupJob.fileOpen());
        QCOMPARE(contents(shell->path), backupBytes(expectedBackupLines(shell->gateway)));
    }

    // The gateway dropping the link ends the job; the lines it got are kept beside the file it
    // did not replace.
    void droppedLinkClosesTheFile()
    {
        // The emulator leaves this command unanswered, which holds the job at a known point until
        // the link is dropped.
        shell->gateway.timeSlots().silent << QStringLiteral("R_WTP");
        shell->open();
        shell->toBackupPage({4});
        shell->typePath(shell->path);
        shell->click("cmdNext");
        QTRY_COMPARE(shell->gateway.receivedLines().size(), 34);
        shell->gateway.closeConnections();
        QTRY_VERIFY(shell->ended());
        QVERIFY(!shell->console.backupJob.fileOpen());
        QVERIFY(!QFile::exists(shell->path));
        QCOMPARE(contents(shell->path + QStringLiteral(".partial")),
                 backupBytes(expectedBackupLines(shell->gateway).mid(160, 33)));
    }

    // Both launchers bring the one wizard forward on its page; after its Close the next one
    // starts on the welcome page while the job runs on.
    void launchers()
    {
        shell->window->framMenu(FrmPRIGroups::System);
        frmBackup &wizard = shell->open();
        shell->toBackupPage();
        shell->typePath(shell->path);
        shell->click("cmdNext");
        QCOMPARE(shell->page(), int(frmBackup::Progress));
        // Emits the link's signal directly, which reaches the same handler as a mouse click on it
        // would.
        emit shell->window->findChild<ctlHyperLink *>(QStringLiteral("cmdBackupWizard"))->Click();
        // The reference serves to compare addresses and must not be used after the Close below,
        // when the wizard is gone.
        QCOMPARE(shell->window->backupWizard(), &wizard);
        QCOMPARE(shell->page(), int(frmBackup::Progress));
        QCOMPARE(shell->open().GetPage(), int(frmBackup::Progress));
        shell->click("cmdClose");
        QTRY_VERIFY(!shell->window->backupWizard());
        QVERIFY(!shell->ended());
        // This wizard is opened without open(), so its chooseFile is not replaced; a browse click
        // here would not get the fixed paths.
        emit shell->window->findChild<ctlHyperLink *>(QStringLiteral("cmdBackupWizard"))->Click();
        QCOMPARE(shell->page(), int(frmBackup::Welcome));
        QTRY_VERIFY_WITH_TIMEOUT(shell->ended(), 60000);
        // The first wizard's job has run to its end, yet the new wizard shows no percentage for
        // it.
        QVERIFY(shell->in<QLabel>("lblCount")->text().isEmpty());
    }

    void restoreThroughTheWizard()
    {
        store(shell->restorePath, "C_WTP30\r\n\r\nC_BCH1,1,\r\n");
        shell->open();
        shell->in<QRadioButton>("optRestore")->click();
        shell->click("cmdNext");
        shell->click("txtBrowseRES");
        shell->click("cmdNext");
        QCOMPARE(shell->page(), int(frmBackup::Progress));
        QCOMPARE(shell->in<QLabel>("lblStatus")->text(), QStringLiteral("Restore data ..."));
        QTRY_VERIFY(shell->ended());
        // The blank line of the file is not sent and the trailing comma is kept. C_RBT is not in
        // the file; it follows once the file's lines are sent.
        QCOMPARE(shell->gateway.receivedLines(), (QStringList{"C_WTP30", "C_BCH1,1,", "C_RBT"}));
        QCOMPARE(shell->in<QLabel>("lblCount")->text(), QStringLiteral("100 %"));
    }

private:
    // The About window's text as "About" shows it, closed again by its Close button.
    QString aboutShown()
    {
        QString shown;
        // The timer is set before the click because the click does not return until the modal
        // window closes. It fires inside that window's own event loop, reads the text and then
        // presses Close. If no modal window is up, the text stays empty and the caller's compare
        // fails.
        QTimer::singleShot(0, [&shown] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                shown = dialog->findChild<QPlainTextEdit *>("txtAbout")->toPlainText();
                dialog->findChild<QPushButton *>("cmdClose")->click();
            }
        });
        shell->window->findChild<QPushButton *>(QStringLiteral("cmdAbout"))->click();
        return shown;
    }

    std::unique_ptr<Shell> shell;
};

QTEST_MAIN(TstBackupWizard)
#include "tst_backupwizard.moc"
