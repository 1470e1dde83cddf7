/*
 * Opens the tool pages and windows, fills some with sample content and saves a picture of each.
 * The tests share one console and one scripted prompter, which is attached before the first test
 * and detached after the last. Each test builds its own widget, shows it, waits until it is
 * exposed and then grabs it, since a grab taken earlier could miss the final layout.
 */
#include "EmulatedTestCall.h"
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "mainwin/ConnectionController.h"
#include "mainwin/TestCallCredential.h"
#include "mainwin/frmTest.h"
#include "mainwin/pages/DebugPage.h"
#include "mainwin/pages/TestCallPage.h"
#include "monitor/TonePlayer.h"
#include "monitor/zDial.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Stands in for real playback, so that the dialer can be shown without a sound.
struct SilentTones : TonePlayer
{
    void play(const QString &, std::function<void(bool)> done) override
    {
        // The zero timer reports "not heard" from the event loop after play() has returned, and
        // the lambda keeps its own copy of the callback until then.
        QTimer::singleShot(0, [done] { done(false); });
    }
};

} // namespace

class TestToolScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Oskenar"));
        freshProgramFolder();
        console.prompter.attach(prompter);
    }
    void cleanupTestCase() { console.prompter.detach(prompter); }

    void debugPage()
    {
        DebugPage page(console, nullptr);
        page.resize(1000, 560);
        page.findChild<QCheckBox *>(QStringLiteral("chkDBGEnableDbg"))->setChecked(true);
        page.findChild<QLineEdit *>(QStringLiteral("txtDBGPort"))->setText(QStringLiteral("8080"));
        page.findChild<QLineEdit *>(QStringLiteral("txtDBGSend"))->setText(QStringLiteral("R_ESN"));
        console.link.SendCommand(QStringLiteral("R_ESN"));
        for (const char *line : {"A_ESN0012345", "A_CLK05,03,07,2,14,30", "I_ALR01,24,0"}) {
            console.link.AnalyzeCmd(QLatin1String(line), true);
        }
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Waits for the last of the lines fed above, so that the picture is not taken before it is
        // displayed.
        QTRY_VERIFY(page.findChild<QPlainTextEdit *>()->toPlainText().contains(u"I_ALR01"));
        saveGrab(page, QStringLiteral("debug_page"));
    }

    void testCallFrames()
    {
        ConnectionController controller(console);
        TestCallPage page(console, controller, nullptr);
        page.arrangeTestCallFrames();
        page.resize(640, 320);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *frames = page.findChild<QStackedWidget *>();
        QVERIFY(frames);
        const QStringList names{"testcall_logon", "testcall_wait", "testcall_test"};
        // The frame index also picks the file name, so a fourth frame would need a fourth entry in
        // the list.
        for (int i = 0; i < frames->count(); ++i) {
            frames->setCurrentIndex(i);
            saveGrab(page, names[i]);
        }
        page.findChild<QPushButton *>(QStringLiteral("cmdHSTCredential"))->click();
        // The dialog is found as a child of the page and is still open after click() returns,
        // which lets the test grab it before rejecting it.
        auto *dialog = page.findChild<QDialog *>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        saveGrab(*dialog, QStringLiteral("testcall_credential"));
        dialog->reject();
    }

    void dialer()
    {
        // Declared before the panel that takes it by reference, so it is destroyed after the
        // panel.
        SilentTones tones;
        zDial panel(console, tones);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        saveGrab(panel, QStringLiteral("dtmf_dialer"));
    }

    void languageWindow()
    {
        QWidget target;
        frmTest window(&target);
        window.resize(240, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        saveGrab(window, QStringLiteral("language_window"));
    }

private:
    // Members are destroyed in reverse order, so the prompter outlives the console it was attached
    // to.
    ScriptedPrompter prompter;
    Console console;
};

QTEST_MAIN(TestToolScreens)
#include "tst_toolscreens.moc"
