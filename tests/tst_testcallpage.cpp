/*
 * Runs the test-call page as a user would, by filling its boxes and clicking its buttons, with a
 * real console and controller linked to an emulated gateway over TCP. Message boxes go to a
 * scripted prompter, which records them and supplies the answers. Most tests store a credential
 * first, then link, log on and dial, and compare the frame shown, the strip's text and the exact
 * lines the gateway received. To prove that nothing was sent, a test sends a harmless line of its
 * own and checks that it comes next. The credential lives in the settings file, so each test
 * begins with a fresh program folder.
 */
#include "EmulatedTestCall.h"
#include "EmulatorLink.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "GatewayEmulator.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "link/StripJob.h"
#include "mainwin/ConnectionController.h"
#include "mainwin/TestCallCredential.h"
#include "mainwin/TestCallCredentialDialog.h"
#include "mainwin/pages/TestCallPage.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Serves as both user name and password: the page stores one credential, and a log-on has to give
// it in both boxes.
const QString Secret = QStringLiteral("Tq7#handset");

// The test-call page on the real console and controller, linked to the emulated gateway over
// TCP; its boxes are answered from a script.
struct Rig
{
    // The scripted prompter is attached before the page exists, so a box opened at any point of
    // the page's life reaches the script.
    Rig()
    {
        console.prompter.attach(prompter);
        page = std::make_unique<TestCallPage>(console, controller, nullptr);
        page->arrangeTestCallFrames();
    }
    ~Rig() { console.prompter.detach(prompter); }

    // A missing control ends the whole run and names it, so callers may use the result without a
    // null check.
    template <typename T> T *find(const QString &name) const
    {
        T *found = page->findChild<T *>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    QLineEdit *box(const char *name) const { return find<QLineEdit>(QLatin1String(name)); }
    QPushButton *button(const char *name) const { return find<QPushButton>(QLatin1String(name)); }
    // The one frame shown of the three.
    QString frame() const
    {
        QStringList shown;
        for (const char *name : {"framHSTLogon", "framHSTWait", "framHSTTest"}) {
            // The page itself is never shown, so isVisible would be false for each frame.
            // isVisibleTo asks whether the frame would appear if the page did.
            if (find<QFrame>(QLatin1String(name))->isVisibleTo(page.get())) {
                shown << QLatin1String(name);
            }
        }
        // If two frames were shown at once, both names would be joined and no comparison with a
        // single name would pass.
        return shown.join(u',');
    }
    QString panel() { return console.strip.run().panelText(QStringLiteral("connect")); }
    // Waits until the gateway holds this many lines.
    QStringList lines(int count)
    {
        if (!QTest::qWaitFor([this, count] { return gateway.receivedLines().size() >= count; })) {
            // The extra entry makes the caller's comparison fail and prints the lines that did
            // arrive.
            return gateway.receivedLines() << QStringLiteral("<too few>");
        }
        return gateway.receivedLines();
    }
    // The click runs the page's handler before it returns, so a refusal can be checked straight
    // afterwards without waiting.
    void logOn(const QString &user, const QString &password)
    {
        box("txtHSTUsername")->setText(user);
        box("txtHSTPass")->setText(password);
        button("cmdHSTLogon")->click();
    }
    // The test frame appears only after the gateway has acknowledged the command, hence the wait.
    bool logOnAccepted()
    {
        logOn(Secret, Secret);
        return QTest::qWaitFor([this] { return frame() == u"framHSTTest"; });
    }
    // Linked and logged on, the test frame shown.
    bool inTestMode() { return connectToEmulator(console.link, gateway) && logOnAccepted(); }
    // Ports count from 1 and the entries of the list from 0. Port 0 gives index -1, which means
    // nothing is selected.
    void dial(int port, const QString &number)
    {
        find<QComboBox>(QStringLiteral("cmbHSTPorts"))->setCurrentIndex(port - 1);
        box("txtHSTNumber")->setText(number);
        button("cmdHSTStart")->click();
    }
    // "Set credential..." with these three texts, accepted.
    void enterCredential(const QString &current, const QString &next, const QString &repeat)
    {
        button("cmdHSTCredential")->click();
        // Looks the dialog up among the page's children. One from an earlier call must be gone by
        // then, or it could be found instead of the new one.
        auto *dialog = page->findChild<TestCallCredentialDialog *>();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtHSTCurrent"))->setText(current);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtHSTNew"))->setText(next);
        dialog->findChild<QLineEdit *>(QStringLiteral("txtHSTRepeat"))->setText(repeat);
        dialog->accept();
    }
    ScriptedPrompter::Box lastBox() const
    {
        // Gives an empty box when none was opened, so a test fails on the text and doesn't read
        // past the end of the list.
        return prompter.boxes.isEmpty() ? ScriptedPrompter::Box() : prompter.boxes.last();
    }

    // The order matters: testCall and controller are built from members above them, and the page,
    // declared last, is destroyed first, while the console and controller it uses still exist.
    GatewayEmulator gateway;
    EmulatedTestCall testCall{gateway};
    ScriptedPrompter prompter;
    Console console;
    ConnectionController controller{console};
    std::unique_ptr<TestCallPage> page;
};

} // namespace

class TestTestCallPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Oskenar")); }
    // Runs before each test, so a credential stored by one is not seen by the next; the tests that
    // begin without a credential depend on this.
    void init() { freshProgramFolder(); }

    void logonNeedsTheLink()
    {
        Rig rig;
        // The gateway listens but nobody connects. No credential is set either, so the message
        // also shows that the link is checked first.
        QVERIFY(rig.gateway.listen());
        rig.logOn(Secret, Secret);
        QCOMPARE(rig.lastBox().text,
                 QStringLiteral("the gateway not connected, you must to connect first."));
        QCOMPARE(rig.frame(), QStringLiteral("framHSTLogon"));
    }

    void logonWithoutCredential()
    {
        Rig rig;
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.logOn(QString(), QString());
        QCOMPARE(rig.lastBox().text, QStringLiteral("No test-call credential is set."));
        QCOMPARE(rig.lastBox().title, QStringLiteral("info"));
        // A marker: lines arrive in the order they were sent, so if this is the first one
        // received, the refused log-on sent nothing.
        rig.console.link.SendCommand(QStringLiteral("R_END"));
        QCOMPARE(rig.lines(1), QStringList{QStringLiteral("R_END")});
    }

    // Set from the page, then changed: the current one is asked for, and only a hash is stored.
    void setAndChangeCredential()
    {
        Rig rig;
        rig.button("cmdHSTCredential")->click();
        auto *first = rig.page->findChild<TestCallCredentialDialog *>();
        // With no credential stored there is no current one to ask for. isHidden reports the box's
        // own setting, whether or not the dialog is on screen.
        QVERIFY(first->findChild<QLineEdit *>(QStringLiteral("txtHSTCurrent"))->isHidden());
        first->reject();
        // A closed dialog is deleted only once the event loop runs, so the test waits before it
        // opens another.
        QTRY_VERIFY(!rig.page->findChild<TestCallCredentialDialog *>());

        rig.enterCredential(QString(), Secret, Secret + u'x');
        QCOMPARE(rig.lastBox().text, QStringLiteral("The two entries are empty or differ."));
        QTRY_VERIFY(!rig.page->findChild<TestCallCredentialDialog *>());
        rig.enterCredential(QString(), Secret, Secret);
        QVERIFY(TestCallCredential::isSet());
        QCOMPARE(SettingsFile::read(QStringLiteral("HST"), QStringLiteral("Iterations")),
                 QStringLiteral("200000"));
        // The salt is kept as hex digits: 32 characters for 16 bytes.
        QCOMPARE(SettingsFile::read(QStringLiteral("HST"), QStringLiteral("Salt")).size(), 32);
        QVERIFY(TestCallCredential::matches(Secret, Secret));
        QTRY_VERIFY(!rig.page->findChild<TestCallCredentialDialog *>());

        rig.enterCredential(QStringLiteral("wrong"), QStringLiteral("next"),
                            QStringLiteral("next"));
        QCOMPARE(rig.lastBox().text, QStringLiteral("Username or Password is Error."));
        QTRY_VERIFY(!rig.page->findChild<TestCallCredentialDialog *>());
        // The current credential is right this time, so it is the empty new one that is refused.
        rig.enterCredential(Secret, QString(), QString());
        QCOMPARE(rig.lastBox().text, QStringLiteral("The two entries are empty or differ."));
        QTRY_VERIFY(!rig.page->findChild<TestCallCredentialDialog *>());
        rig.enterCredential(Secret, QStringLiteral("next"), QStringLiteral("next"));
        // Three boxes for three refusals: entries that differ, a wrong current credential, empty
        // entries. The two changes that succeeded opened none.
        QCOMPARE(rig.prompter.boxes.size(), 3);
        QVERIFY(TestCallCredential::matches(QStringLiteral("next"), QStringLiteral("next")));
        QVERIFY(!TestCallCredential::matches(Secret, Secret));
        const QByteArray file = contents(AppPaths::settingsFile());
        QVERIFY(!file.contains(Secret.toUtf8()));
        // Looks for the word as a complete value between tags, since the bare word might occur
        // elsewhere in the file.
        QVERIFY(!file.contains(">next<"));
    }

    // A change the settings file cannot take leaves the old credential whole: it still logs on,
    // and the next change still asks for it.
    void failedChangeKeepsTheOldCredential()
    {
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        Rig rig;
        {
            // The new credential is as long as the old one: the file cannot be written whole.
            const FileSizeLimit full(QFileInfo(AppPaths::settingsFile()).size() - 1);
            // Confirms that the limit is in force; without it the change would succeed and the
            // checks below would mean nothing.
            QVERIFY(full.isSet());
            rig.enterCredential(Secret, QStringLiteral("next"), QStringLiteral("next"));
        }
        QCOMPARE(rig.lastBox().text,
                 QStringLiteral("The test-call credential could not be saved."));
        QVERIFY(TestCallCredential::isSet());
        // Both directions are checked: the old credential still matches and the new one doesn't,
        // so the failed save left no mixture of the two.
        QVERIFY(TestCallCredential::matches(Secret, Secret));
        QVERIFY(!TestCallCredential::matches(QStringLiteral("next"), QStringLiteral("next")));
        QTRY_VERIFY(!rig.page->findChild<TestCallCredentialDialog *>());
        rig.button("cmdHSTCredential")->click();
        auto *dialog = rig.page->findChild<TestCallCredentialDialog *>();
        // The box for the current credential is offered, so the page too still regards one as set.
        QVERIFY(!dialog->findChild<QLineEdit *>(QStringLiteral("txtHSTCurrent"))->isHidden());
        dialog->reject();
    }

    void damagedCredential_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The right length but no hex digits, so a check of the length alone would let it pass.
        QTest::newRow("salt not hex") << "Salt" << QString(32, u'z');
        QTest::newRow("short hash") << "Hash"
                                    << "abcd";
        QTest::newRow("no count") << "Iterations"
                                  << "";
        QTest::newRow("zero count") << "Iterations"
                                    << "0";
        // A count this large must be refused before hashing starts, or a single log-on would keep
        // the program busy for a very long time.
        QTest::newRow("huge count") << "Iterations"
                                    << "999999999";
    }
    void damagedCredential()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        // Replaces one value and leaves the others valid, so each row shows that this value alone
        // makes the whole credential count as not set.
        QVERIFY(SettingsFile::store(QStringLiteral("HST"), key, value));
        QVERIFY(!TestCallCredential::isSet());
        QVERIFY(!TestCallCredential::matches(Secret, Secret));
    }

    // Every byte of the stored hash counts, the first and the last as much as the others.
    void hashOneByteOff_data()
    {
        QTest::addColumn<int>("at");
        QTest::newRow("first byte") << 0;
        QTest::newRow("last byte") << TestCallCredential::HashLength - 1;
    }
    void hashOneByteOff()
    {
        QFETCH(int, at);
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        const QString section = QStringLiteral("HST");
        const QString key = QStringLiteral("Hash");
        const QByteArray hash = QByteArray::fromHex(SettingsFile::read(section, key).toLatin1());
        QByteArray off = hash;
        // Flips the lowest bit of one byte. Length and form stay correct, so only the comparison
        // of the hash can notice it.
        off[at] = char(off[at] ^ 1);
        QVERIFY(SettingsFile::store(section, key, QString::fromLatin1(off.toHex())));
        // Still set, unlike in the damaged rows: the stored value is well formed and merely
        // belongs to no known credential.
        QVERIFY(TestCallCredential::isSet());
        QVERIFY(!TestCallCredential::matches(Secret, Secret));
        // Putting the original back must make it match again, which shows that the flipped bit
        // caused the mismatch and not the way the test writes the value.
        QVERIFY(SettingsFile::store(section, key, QString::fromLatin1(hash.toHex())));
        QVERIFY(TestCallCredential::matches(Secret, Secret));
    }

    void wrongCredential_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // Each row is a near miss: the last letter differs here, the case of the first letter in
        // the next row, and after that a trailing blank, which must not be trimmed away.
        QTest::newRow("wrong password") << Secret << "Tq7#handsex";
        QTest::newRow("wrong user") << "tq7#handset" << Secret;
        QTest::newRow("blank added") << Secret + u' ' << Secret + u' ';
        QTest::newRow("empty") << ""
                               << "";
    }
    void wrongCredential()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        Rig rig;
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.logOn(user, password);
        QCOMPARE(rig.prompter.boxes.size(), 1);
        QCOMPARE(rig.lastBox().text, QStringLiteral("Username or Password is Error."));
        QCOMPARE(rig.lastBox().title, QStringLiteral("Error"));
        QCOMPARE(rig.lastBox().icon, Prompter::Icon::Critical);
        // A refused log-on leaves the user name in its box, whereas an accepted one empties both
        // boxes.
        QCOMPARE(rig.box("txtHSTUsername")->text(), user);
        QCOMPARE(rig.frame(), QStringLiteral("framHSTLogon"));
        // If the log-on had sent its command, that line would come before this one.
        rig.console.link.SendCommand(QStringLiteral("R_END"));
        QCOMPARE(rig.lines(1), QStringList{QStringLiteral("R_END")});
    }

    void logonAcceptedThenDial()
    {
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        Rig rig;
        // Delays the gateway's answer, so the wait frame stays up long enough to be checked before
        // the test frame replaces it.
        rig.testCall.setDelay(100);
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.logOn(Secret, Secret);
        QCOMPARE(rig.frame(), QStringLiteral("framHSTWait"));
        QCOMPARE(rig.box("txtHSTUsername")->text(), QString());
        QCOMPARE(rig.box("txtHSTPass")->text(), QString());
        QTRY_COMPARE(rig.frame(), QStringLiteral("framHSTTest"));
        QCOMPARE(rig.lines(1), QStringList{QStringLiteral("C_TST1")});

        // The blanks around the number are dropped in the command, while the strip's text still
        // shows the trailing one.
        rig.dial(5, QStringLiteral(" 123 "));
        QCOMPARE(rig.panel(), QStringLiteral("Dialing to: 123 "));
        QVERIFY(!rig.button("cmdHSTStart")->isEnabled());
        QCOMPARE(rig.lines(2).last(), QStringLiteral("C_HST21,123"));
        QTRY_COMPARE(rig.panel(), QStringLiteral("Start Call to 123"));
        QVERIFY(rig.button("cmdHSTStop")->isEnabled());
        QVERIFY(rig.prompter.boxes.isEmpty());

        rig.button("cmdHSTStop")->click();
        QVERIFY(rig.button("cmdHSTStart")->isEnabled());
        QVERIFY(!rig.button("cmdHSTStop")->isEnabled());
        rig.button("cmdHSTLogout")->click();
        // After C_TST1 and the dial, Stop sends one C_HST0. Logout then sends C_HST0 again before
        // C_TST0, although the call has already been stopped.
        QCOMPARE(rig.lines(5).mid(2), (QStringList{"C_HST0", "C_HST0", "C_TST0"}));
        QCOMPARE(rig.frame(), QStringLiteral("framHSTLogon"));
    }

    // A log-on while a settings write runs is refused before anything is sent; the write goes on.
    void logonWhileAWriteRuns()
    {
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        Rig rig;
        // Leaves the first item unanswered, so the write is still busy with it when the log-on is
        // tried.
        rig.gateway.settings().setReply(QStringLiteral("C_SIM"), EmulatedSettings::Reply::Silent);
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        ItemTable writes;
        writes.fill({{QStringLiteral("C_SIM111,,,,0"), QStringLiteral("SIM 1")},
                     {QStringLiteral("C_WTP30"), QStringLiteral("waiting time")}});
        QVERIFY(rig.console.writePump.startWrite(writes));
        rig.logOn(Secret, Secret);
        QCOMPARE(rig.prompter.boxes.size(), 1);
        QCOMPARE(
            rig.lastBox().text,
            QStringLiteral("A write to the gateway is in progress, please wait until it ends."));
        QCOMPARE(rig.lastBox().title, QStringLiteral("info"));
        QCOMPARE(rig.frame(), QStringLiteral("framHSTLogon"));
        QVERIFY(rig.console.strip.run().writeJobActive());
        // The strip still holds the write's code, so the refused log-on started no job of its own
        // over it.
        QCOMPARE(rig.console.strip.run().g_PROG_MOD, StripJob::WriteCode);
        rig.console.link.SendCommand(QStringLiteral("R_END"));
        // Only the first of the two items has gone out, and no C_TST1 stands between it and the
        // marker.
        QCOMPARE(rig.lines(2), (QStringList{"C_SIM111,,,,0", "R_END"}));
    }

    // Logout while the dial waits for its acknowledgement ends the dial first, so the answer to
    // the log-off is not taken for the dial's.
    void logoutDuringTheDial()
    {
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        Rig rig;
        QVERIFY(rig.inTestMode());
        // Set after the log-on, so the page is in test mode and only the dial goes unanswered.
        rig.testCall.setDialReply(EmulatedTestCall::Reply::Silent);
        rig.dial(5, QStringLiteral("123"));
        QCOMPARE(rig.lines(2).last(), QStringLiteral("C_HST21,123"));
        rig.button("cmdHSTLogout")->click();
        QVERIFY(!rig.console.strip.run().writeJobActive());
        QCOMPARE(rig.lines(4).mid(2), (QStringList{"C_HST0", "C_TST0"}));
        // The answer to the log-off sets the same flag that an acknowledged dial would, which is
        // why the dial must be over by now.
        QTRY_VERIFY(rig.console.data.Flags.writeOK);
        // With the job ended this tick does nothing. If the dial were still active, it would find
        // the flag set and report a started call.
        rig.console.strip.run().tick(3);
        QCOMPARE(rig.panel(), QStringLiteral("Connected        "));
        QVERIFY(rig.prompter.boxes.isEmpty());
        QCOMPARE(rig.frame(), QStringLiteral("framHSTLogon"));
    }

    void logonNotAcknowledged()
    {
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        Rig rig;
        rig.testCall.setTestModeReply(EmulatedTestCall::Reply::Silent);
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.logOn(Secret, Secret);
        // The page gives up only when its strip job has run its course in real time, which is
        // longer than the default wait.
        QTRY_COMPARE_WITH_TIMEOUT(rig.frame(), QStringLiteral("framHSTLogon"), 15000);
        QCOMPARE(rig.lastBox().text, QStringLiteral("Error: can't init the HST mode!!"));
        QCOMPARE(rig.panel(), QStringLiteral("Logon faild"));
    }

    // The number is checked before the port; a number that would change the command's shape
    // is refused like an empty one.
    void refusedDials_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        const QString badNumber = QStringLiteral("Error: The dial number is not correct");
        // Both the number and the port are missing, so the message shows which check comes first.
        QTest::newRow("empty, no port") << 0 << "" << badNumber;
        // A comma parts the port from the number in the command, as in C_HST21,123, so one inside
        // the number would add a field. CR and LF would break the line in two.
        QTest::newRow("comma") << 3 << "12,34" << badNumber;
        QTest::newRow("CR") << 3 << "12\r34" << badNumber;
        QTest::newRow("LF") << 3 << "12\n34" << badNumber;
        QTest::newRow("no port") << 0 << "123"
                                 << "Error: you must select port to test ";
    }
    void refusedDials()
    {
        QFETCH(int, port);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        Rig rig;
        QVERIFY(rig.inTestMode());
        rig.find<QComboBox>(QStringLiteral("cmbHSTPorts"))->setCurrentIndex(port - 1);
        rig.box("txtHSTNumber")->setText(number);
        rig.button("cmdHSTStart")->click();
        QCOMPARE(rig.prompter.boxes.size(), 1);
        QCOMPARE(rig.lastBox().text, message);
        QCOMPARE(rig.lastBox().title, QStringLiteral("info"));
        rig.console.link.SendCommand(QStringLiteral("R_END"));
        // Nothing stands between the log-on command and the marker, so the refused dial sent no
        // line.
        QCOMPARE(rig.lines(2), (QStringList{"C_TST1", "R_END"}));
    }

    // Without its acknowledgement the dial asks; Retry sends the same line again.
    void dialNotAcknowledged()
    {
        QCOMPARE(TestCallCredential::change(QString(), Secret, Secret),
                 TestCallCredential::Change::Stored);
        Rig rig;
        QVERIFY(rig.inTestMode());
        rig.testCall.setDialReply(EmulatedTestCall::Reply::Silent);
        // The answers are used in order: Retry for the first box, Cancel for the second.
        rig.prompter.answer({Prompter::Retry, Prompter::Cancel});
        rig.dial(32, QStringLiteral("5551234"));
        // Agrees with counting the ports in fours: for port 32, (32 - 1) / 4 + 1 = 8 and (32 - 1)
        // % 4 + 1 = 4. Port 5 gives 21 in the same way.
        QCOMPARE(rig.lines(2).last(), QStringLiteral("C_HST84,5551234"));
        // Makes the job check for its acknowledgement now, without waiting for the timer.
        rig.console.strip.run().tick(3);
        QCOMPARE(rig.lastBox().text, QStringLiteral("fiald dialing, are you want to try agian?"));
        QCOMPARE(rig.lastBox().buttons, int(Prompter::Retry | Prompter::Cancel));
        QCOMPARE(rig.lines(3).last(), QStringLiteral("C_HST84,5551234"));
        rig.console.strip.run().tick(3);
        QCOMPARE(rig.prompter.boxes.size(), 2);
        QVERIFY(!rig.console.strip.run().writeJobActive());
        // Cancel ends the strip's job but leaves the buttons as they are during a call, so the
        // user goes on with Stop.
        QVERIFY(!rig.button("cmdHSTStart")->isEnabled());
        QVERIFY(rig.button("cmdHSTStop")->isEnabled());
    }

    void boxLimits()
    {
        Rig rig;
        rig.box("txtHSTNumber")->setText(QString(17, u'1'));
        // The box cuts a text set by code as well as a typed one: of 17 digits 16 remain.
        QCOMPARE(rig.box("txtHSTNumber")->text().size(), 16);
        QCOMPARE(rig.box("txtHSTPass")->echoMode(), QLineEdit::Password);
        QCOMPARE(rig.box("txtHSTPass")->maxLength(), 15);
    }
};

// The page is made of widgets, so this program needs the full application object.
QTEST_MAIN(TestTestCallPage)
#include "tst_testcallpage.moc"
