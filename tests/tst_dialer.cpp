/*
 * Checks how the dialer turns a number or a key press into C_TGN commands, tones and pauses,
 * against an emulated gateway on TCP. One log stands in for both the link's debug output and the
 * tone player, so commands and tones are recorded in a single sequence. The emulated test call
 * answers a command with an end marker, an error or silence, and the dialer shows digits as sent
 * only after a good answer. Ticks, pauses and the ends of tones are under the tests' control,
 * which keeps the timing short and repeatable.
 */
#include "EmulatedTestCall.h"
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "monitor/TonePlayer.h"
#include "monitor/zDial.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// What the dialer does, in order: each command it sends and each tone it plays.
struct EventLog : DebugSink, TonePlayer
{
    // Must be true for sent commands to reach append() and so the event list.
    bool echoSentCommands() const override { return true; }
    bool addLineTime() const override { return false; }
    // Cuts off the CR LF that ends an echoed line, so the text must be at least two characters
    // long.
    void append(const QString &text, quint32) override { events << text.chopped(2); }
    void note(const QString &text) override { events << QStringLiteral("note ") + text; }
    // Logs the tone as it starts. The callback is either held for endTone() or posted with a zero
    // timer, so it runs from the event loop and never inside this call.
    void play(const QString &name, std::function<void(bool)> done) override
    {
        events << name;
        if (holdTones) {
            playing << done;
            return;
        }
        QTimer::singleShot(0, [done] { done(true); });
    }
    QStringList commands() const { return events.filter(QStringLiteral("C_TGN")); }
    // The oldest tone held comes to its end.
    void endTone() { playing.takeFirst()(true); }

    QStringList events;
    // Tones then end only when the test says so.
    bool holdTones = false;
    // Callbacks of tones still sounding, oldest first; endTone() needs at least one in here.
    QList<std::function<void(bool)>> playing;
};

// The dialer on a console linked to the emulated gateway over TCP, with short waits and pauses.
struct Rig
{
    // The timings are set before anything is dialled. With ticks of 2 ms the whole wait for an end
    // marker is 200 ms, and each "P" is a pause of 150 ms unless a test asks for more.
    explicit Rig(int waitTick = 2, int pauseUnit = 150)
    {
        console.prompter.attach(prompter);
        console.link.setDebugSink(&log);
        dialer = std::make_unique<zDial>(console, log);
        dialer->setTimings(waitTick, pauseUnit);
        dialer->SelectPort(QStringLiteral("6"));
        testCall.setDelay(10);
    }
    ~Rig() { console.prompter.detach(prompter); }

    template <typename T> T *find(const QString &name) const
    {
        T *found = dialer->findChild<T *>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    // The keys are named after their character codes: '5' is ucNumber53 and '#' is ucNumber35.
    QPushButton *key(char ch) const
    {
        return find<QPushButton>(QStringLiteral("ucNumber%1").arg(int(ch)));
    }
    QString sentDigits() const { return find<QLineEdit>(QStringLiteral("txtDTMF"))->text(); }
    // Takes the way of the operator: fills the number box and clicks the button beside it, so the
    // number passes the dialer's own checks.
    void dial(const QString &number)
    {
        find<QLineEdit>(QStringLiteral("txtDial"))->setText(number);
        find<QPushButton>(QStringLiteral("cmdDial0"))->click();
    }
    // A digit key and the dial button stand for the whole panel; both must be enabled again.
    bool idle() const
    {
        return key('1')->isEnabled() && find<QPushButton>(QStringLiteral("cmdDial0"))->isEnabled();
    }

    // The order matters on destruction, which runs backwards: the dialer and the console go first,
    // then the log and the prompter they use, and the test call goes before its gateway.
    GatewayEmulator gateway;
    EmulatedTestCall testCall{gateway};
    ScriptedPrompter prompter;
    EventLog log;
    Console console;
    std::unique_ptr<zDial> dialer;
};

} // namespace

class TestDialer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Oskenar")); }
    void init() { freshProgramFolder(); }

    // A run goes out as one command, its tones after it; the end marker confirms its digits.
    void dialsOneRun()
    {
        Rig rig;
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.dial(QStringLiteral("1A2#"));
        // The panel locks within the click itself, before the event loop has run, so a second
        // press cannot start another run.
        QVERIFY(!rig.idle());
        QVERIFY(!rig.find<QComboBox>(QStringLiteral("cmbPortNum"))->isEnabled());
        QTRY_COMPARE(rig.sentDigits(), QStringLiteral("1A2#"));
        QTRY_VERIFY(rig.idle());
        // Waits once more because tones can still be due after the panel is free. "A" is part of
        // the command but brings no tone when a whole number is dialled.
        QTRY_COMPARE(rig.log.events, (QStringList{"C_TGN22,1,1A2#,", "T1", "T2", "TPOUND"}));
        QCOMPARE(rig.gateway.receivedLines(), QStringList{QStringLiteral("C_TGN22,1,1A2#,")});
        QVERIFY(rig.prompter.boxes.isEmpty());
    }

    // A key's tone comes first, then its 80 ms of silence, then its command; "A".."D" sound
    // as "*".
    void keypad_data()
    {
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("tone");
        QTest::newRow("#") << '#' << "TPOUND";
        QTest::newRow("5") << '5' << "T5";
        QTest::newRow("D") << 'D' << "TSTAR";
        QTest::newRow("*") << '*' << "TSTAR";
    }
    void keypad()
    {
        QFETCH(char, key);
        QFETCH(QString, tone);
        Rig rig;
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        QElapsedTimer clock;
        // Started before the click, so the time measured can only be longer than the real gap
        // between tone and command.
        clock.start();
        rig.key(key)->click();
        // Checked right after the click: the tone is logged and the command is not.
        QCOMPARE(rig.log.events, QStringList{tone});
        QTRY_COMPARE(rig.gateway.receivedLines().size(), 1);
        QVERIFY(clock.elapsed() >= zDial::ToneSilence);
        QCOMPARE(rig.gateway.receivedLines().at(0),
                 QStringLiteral("C_TGN22,1,") + QLatin1Char(key) + u',');
        QTRY_COMPARE(rig.sentDigits(), QString(QLatin1Char(key)));
        QVERIFY(rig.idle());
    }

    // Runs and pauses alternate; everything stays disabled until the last run's wait ends.
    void runsAndPauses_data()
    {
        // An upper-case "P" splits the number and is never sent. Two in a row leave no empty run
        // between them, one at the end adds no command, and a lower-case "p" is an ordinary
        // character of the run.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("12PP34") << "12PP34" << QStringList{"C_TGN22,1,12,", "C_TGN22,1,34,"};
        QTest::newRow("P5") << "P5" << QStringList{"C_TGN22,1,5,"};
        QTest::newRow("1P2P3") << "1P2P3"
                               << QStringList{"C_TGN22,1,1,", "C_TGN22,1,2,", "C_TGN22,1,3,"};
        QTest::newRow("lower-case p") << "1p2" << QStringList{"C_TGN22,1,1p2,"};
        QTest::newRow("trailing P") << "9P" << QStringList{"C_TGN22,1,9,"};
    }
    void runsAndPauses()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, commands);
        Rig rig;
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        QList<bool> enabledWhileRunning;
        QTimer sampler;
        // Samples every 5 ms, but only while commands or confirmed digits are outstanding; after
        // that the panel may rightly be free.
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (rig.gateway.receivedLines().size() < commands.size() ||
                rig.sentDigits().size() < QString(number).remove(u'P').size()) {
                enabledWhileRunning << rig.idle();
            }
        });
        sampler.start(5);
        rig.dial(number);
        if (number.startsWith(u'P')) {
            QVERIFY(rig.gateway.receivedLines().isEmpty());
        }
        QTRY_COMPARE(rig.sentDigits(), QString(number).remove(u'P'));
        QTRY_VERIFY(rig.idle());
        QCOMPARE(rig.gateway.receivedLines(), commands);
        // An empty list would contain no true either, so the next check means something only if
        // samples were taken.
        QVERIFY(!enabledWhileRunning.isEmpty());
        QVERIFY(!enabledWhileRunning.contains(true));
        QVERIFY(rig.prompter.boxes.isEmpty());
    }

    // Nothing goes out for an empty number or one that would change the command's shape.
    void refusedNumbers_data()
    {
        // Commas separate the fields of the command and a CR ends it, so such characters would be
        // read as something other than digits. "PP" has pauses but no digits to send.
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "";
        QTest::newRow("comma") << "12,5";
        QTest::newRow("CR") << "12\r5";
        QTest::newRow("LF") << "12\n5";
        QTest::newRow("only P") << "PP";
    }
    void refusedNumbers()
    {
        QFETCH(QString, number);
        Rig rig;
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.dial(number);
        // Whatever the dialer sent at once would reach the gateway ahead of R_END.
        rig.console.link.SendCommand(QStringLiteral("R_END"));
        QTRY_COMPARE(rig.gateway.receivedLines().size(), 1);
        QTest::qWait(200);
        // For "PP" two pauses of 150 ms outlast the sleep above, so the final check waits until
        // the panel is free.
        QTRY_VERIFY(rig.idle());
        QCOMPARE(rig.gateway.receivedLines(), QStringList{QStringLiteral("R_END")});
        QVERIFY(rig.prompter.boxes.isEmpty());
    }

    // An error marker or no marker at all: the box, nothing confirmed, and the number goes on.
    void failedRuns_data()
    {
        QTest::addColumn<int>("reply");
        QTest::newRow("ERROR#") << int(EmulatedTestCall::Reply::Error);
        QTest::newRow("time-out") << int(EmulatedTestCall::Reply::Silent);
    }
    void failedRuns()
    {
        QFETCH(int, reply);
        Rig rig;
        rig.testCall.setToneReply(EmulatedTestCall::Reply(reply));
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.dial(QStringLiteral("1P2"));
        // Two runs, two boxes: the failure of "1" does not stop the pause and the "2" after it.
        QTRY_COMPARE(rig.prompter.boxes.size(), 2);
        QCOMPARE(rig.prompter.boxes.at(0).text, QStringLiteral("Error send number!!"));
        QCOMPARE(rig.prompter.boxes.at(0).title, QStringLiteral("DTMF"));
        QCOMPARE(rig.gateway.receivedLines(), (QStringList{"C_TGN22,1,1,", "C_TGN22,1,2,"}));
        QCOMPARE(rig.sentDigits(), QString());
        QTRY_VERIFY(rig.idle());
    }

    // The pause is raised to 300 ms so that the click on Close falls inside it. The 500 ms
    // afterwards are longer than the pause, so a "2" that was still to come would have arrived.
    void closeStopsAPause()
    {
        Rig rig(2, 300);
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        QSignalSpy exits(rig.dialer.get(), &zDial::exitRequested);
        rig.dial(QStringLiteral("1P2"));
        // The first digit is confirmed at this point, so the dialer has finished its run and is in
        // the pause.
        QTRY_COMPARE(rig.sentDigits(), QStringLiteral("1"));
        rig.find<QPushButton>(QStringLiteral("cmdExit"))->click();
        QCOMPARE(exits.size(), 1);
        QCOMPARE(rig.sentDigits(), QString());
        QVERIFY(rig.idle());
        QTest::qWait(500);
        QCOMPARE(rig.gateway.receivedLines(), QStringList{QStringLiteral("C_TGN22,1,1,")});
    }

    // Close drops the key tones still to come and what waits for them: a key pressed just before
    // it is not sent afterwards, and no box comes up for the closed panel. The next key goes out.
    void closeDropsAPressedKey_data()
    {
        QTest::addColumn<bool>("toneEnded");
        QTest::newRow("while the tone plays") << false;
        QTest::newRow("in the silence after it") << true;
    }
    void closeDropsAPressedKey()
    {
        QFETCH(bool, toneEnded);
        Rig rig;
        rig.log.holdTones = true;
        // With a silent gateway, a key that was sent after all would also raise the time-out box,
        // so both traces can be checked.
        rig.testCall.setToneReply(EmulatedTestCall::Reply::Silent);
        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        rig.key('5')->click();
        if (toneEnded) {
            rig.log.endTone();
        }
        rig.find<QPushButton>(QStringLiteral("cmdExit"))->click();
        // The tone ends after Close, so its late callback must do nothing. This also empties the
        // list, and the next endTone() then belongs to the "7".
        if (!toneEnded) {
            rig.log.endTone();
        }
        QVERIFY(rig.idle());
        // Past the silence and the whole wait for an end marker: 100 of the rig's 2 ms ticks.
        constexpr int wait = 100 * 2;
        // 80 ms of silence, 200 ms of waiting and 200 ms to spare.
        QTest::qWait(zDial::ToneSilence + wait + 200);
        QVERIFY(rig.prompter.boxes.isEmpty());
        QVERIFY(rig.gateway.receivedLines().isEmpty());

        rig.key('7')->click();
        rig.log.endTone();
        QTRY_COMPARE(rig.gateway.receivedLines(), QStringList{QStringLiteral("C_TGN22,1,7,")});
    }

    // Stored under "DTMF" and read back when the panel is shown; a hand-edited number that is
    // too long or holds a comma is not taken.
    void storedNumbers()
    {
        {
            // This rig is gone before the settings are edited, so the second one has nothing but
            // the file to read from.
            Rig rig;
            rig.find<QLineEdit>(QStringLiteral("txtStorNumber2"))
                ->setText(QStringLiteral("5551234"));
            rig.find<QPushButton>(QStringLiteral("cmdStorNumber2"))->click();
        }
        QCOMPARE(SettingsFile::read(QStringLiteral("DTMF"), QStringLiteral("number2")),
                 QStringLiteral("5551234"));
        // 17 digits are one too many; the 16 stored as number3 below are the longest that is
        // accepted.
        QVERIFY(SettingsFile::store(QStringLiteral("DTMF"), QStringLiteral("number0"),
                                    QString(17, u'1')));
        QVERIFY(SettingsFile::store(QStringLiteral("DTMF"), QStringLiteral("number1"),
                                    QStringLiteral("1,2")));
        QVERIFY(SettingsFile::store(QStringLiteral("DTMF"), QStringLiteral("number3"),
                                    QString(16, u'9')));
        Rig rig;
        // Showing the panel reads the file again, so this unsaved text must give way to the stored
        // number.
        rig.find<QLineEdit>(QStringLiteral("txtStorNumber2"))->setText(QStringLiteral("edited"));
        rig.dialer->show();
        QCOMPARE(rig.find<QLineEdit>(QStringLiteral("txtStorNumber0"))->text(), QString());
        QCOMPARE(rig.find<QLineEdit>(QStringLiteral("txtStorNumber1"))->text(), QString());
        QCOMPARE(rig.find<QLineEdit>(QStringLiteral("txtStorNumber2"))->text(),
                 QStringLiteral("5551234"));
        QCOMPARE(rig.find<QLineEdit>(QStringLiteral("txtStorNumber3"))->text(), QString(16, u'9'));

        QVERIFY(connectToEmulator(rig.console.link, rig.gateway));
        // cmdDial0 belongs to the free number box, so the stored numbers are shifted by one:
        // cmdDial3 dials number2.
        rig.find<QPushButton>(QStringLiteral("cmdDial3"))->click();
        QTRY_COMPARE(rig.sentDigits(), QStringLiteral("5551234"));
    }
};

QTEST_MAIN(TestDialer)
#include "tst_dialer.moc"
