/*
 * Drives the settings pages of the real main window through their buttons and fields, and checks
 * the lines that reach an emulated gateway, its stored settings and the console's record. A test
 * makes a Shell, prepares the gateway's answers, calls connect() where a link is needed, and opens
 * a page. Received lines are cleared before a step so that the next comparison sees just that
 * step's traffic. Questions to the operator go to a scripted prompter, whose boxes are counted and
 * compared.
 */
#include "GatewayEmulator.h"
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "controls/common/ucToolBar.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/pages/IsdnPage.h"
#include "mainwin/pages/SystemPage.h"
#include "model/AppPaths.h"
#include "model/XmlSettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

namespace {

constexpr int StepTime = 30;
constexpr int JobTimeOut = 10000;
// Given to the gateway as its version and awaited in TxtSystemVer. The ISDN page reads the version
// last, so its arrival shows that the line settings are in too.
const QString Version = QStringLiteral("PRI-GW 3.2");

// The real main window, connected at start-up to the emulated gateway over loopback TCP.
struct Shell
{
    // Builds the window without loading it, so a test can still change the gateway's state before
    // connect(), or stay unconnected.
    Shell()
    {
        console.prompter.attach(prompter);
        console.strip.run().setTimeOut(StepTime, StepTime);
        window = std::make_unique<FrmPRIGroups>(console);
    }

    // Returns false when the server cannot listen, a setting cannot be stored, or the connected
    // text does not appear within JobTimeOut. The order matters: the port is read once the server
    // listens, and Form_Load connects from the stored values. The wait keeps processing events,
    // which the sockets need.
    bool connect()
    {
        if (!gateway.listen())
            return false;
        const auto store = [](const char *key, const QString &value) {
            return SettingsFile::store(QStringLiteral("IPConfig"), QLatin1String(key), value);
        };
        if (!store("Auto", "1") || !store("LastCon", "1") || !store("IP", "127.0.0.1") ||
            !store("NetPort", QString::number(gateway.serverPort())))
            return false;
        window->Form_Load();
        return QTest::qWaitFor([this] { return panel() == u"Connected        "; }, JobTimeOut);
    }

    QString panel() { return console.strip.run().panelText(QStringLiteral("connect")); }
    void press(const QString &key) { window->toolBar().button(key)->trigger(); }
    // The name must belong to a child of type T: findChild returns null otherwise, and the helpers
    // below use the result directly.
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    QString text(const char *name) const { return child<QLineEdit>(name)->text(); }
    QString entry(const char *name) const { return child<QComboBox>(name)->currentText(); }
    void click(const char *name) { child<QPushButton>(name)->click(); }
    // Also true when no write was started, so it needs a check of what the gateway received beside
    // it.
    bool writeDone() { return !console.strip.run().writeJobActive(); }

    // Members are destroyed from the last up, so the window goes before the prompter, console and
    // gateway it works with.
    GatewayEmulator gateway;
    Console console;
    ScriptedPrompter prompter;
    std::unique_ptr<FrmPRIGroups> window;
};

} // namespace

class TstSettingsPages : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshProgramFolder(); }

    // Index -1 means that no entry is selected. The write is clicked in that state, yet its single
    // message is about the connection, so that check comes before those on the entries.
    void isdnListsStartWithNothingChosen()
    {
        Shell shell;
        shell.window->framMenu(FrmPRIGroups::Isdn);
        for (const char *name :
             {"CmbNetworkAccess", "CmbSynchronization", "CmbIncomingCalls", "CmbCountryCode",
              "CmbISDNVersion", "cmbTypeOfNumber", "cmbNumIdentif"})
            QCOMPARE(shell.child<QComboBox>(name)->currentIndex(), -1);
        shell.click("CmdWriteISDN");
        QCOMPARE(shell.prompter.boxes.size(), 1);
        QCOMPARE(shell.prompter.boxes[0].text,
                 QStringLiteral("the gateway not connected, you must to connect first."));
    }

    // The page reads the line and then the version, shows both and writes back exactly what it
    // shows; the gateway takes it and the record follows.
    void isdnRoundTrip()
    {
        Shell shell;
        // Codes and entries match by position: 8 shows as NT, 1 as SLAVE, 49 as Germany, 1234 as
        // the local number and the final 9 as the private numbering plan.
        shell.gateway.settings().setIsdn(
            {"8", "1", "130", "49", "11", "8", "16", "1234", "5", "2", "9"});
        shell.gateway.monitor().setSystemStatus(Version, 1, 1, 1);
        QVERIFY(shell.connect());
        shell.gateway.clearReceived();
        shell.press(QStringLiteral("isdn"));
        QTRY_COMPARE(shell.text("TxtSystemVer"), Version);
        QCOMPARE(shell.gateway.receivedLines(), (QStringList{"R_ISD", "R_SYS"}));
        QCOMPARE(shell.text("TxtISM_VER"), shell.gateway.settings().ismVersion());
        QCOMPARE(shell.entry("CmbNetworkAccess"), QStringLiteral("NT"));
        QCOMPARE(shell.entry("CmbSynchronization"), QStringLiteral("SLAVE"));
        QCOMPARE(shell.entry("CmbCountryCode"), QStringLiteral("Germany"));
        QCOMPARE(shell.entry("cmbNumIdentif"), QStringLiteral("Private numbering plan"));
        QCOMPARE(shell.text("TxtLocalNumber"), QStringLiteral("1234"));

        shell.gateway.clearReceived();
        shell.click("CmdWriteISDN");
        // Compared right after the click, before the test waits for anything, so the click itself
        // must set the text.
        QCOMPARE(shell.panel(), QStringLiteral("send data : ISDN"));
        QTRY_VERIFY(shell.writeDone());
        QCOMPARE(shell.gateway.receivedLines(),
                 QStringList{QStringLiteral("C_ISD8,1,130,49,11,8,16,1234,5,2,9")});

        shell.child<QComboBox>("CmbNetworkAccess")->setCurrentIndex(1);
        // The handler is called by hand so that the test does not rely on an index set from code
        // reaching it. The synchronization must still be SLAVE afterwards.
        shell.window->findChild<IsdnPage *>()->CmbNetworkAccess_Click();
        QCOMPARE(shell.entry("CmbSynchronization"), QStringLiteral("SLAVE"));
        shell.child<QLineEdit>("TxtLocalNumber")->setText(QStringLiteral("555"));
        shell.click("CmdWriteISDN");
        QTRY_VERIFY(shell.writeDone());
        QCOMPARE(shell.gateway.settings().isdn().mid(0, 8),
                 (QStringList{"4", "1", "130", "49", "11", "8", "16", "555"}));
        QCOMPARE(shell.console.data.Gateway.Isdn.NetworkAccess, QStringLiteral("4"));
        QCOMPARE(shell.console.data.Gateway.Isdn.LocalNumber, QStringLiteral("555"));
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    // A code the page has no entry for leaves the list as it was; a fresh page then refuses the
    // write, and nothing is sent.
    void isdnUnknownCountry()
    {
        Shell shell;
        shell.gateway.settings().setIsdn(
            {"8", "1", "130", "7", "11", "8", "16", "1234", "5", "2", "1"});
        shell.gateway.monitor().setSystemStatus(Version, 1, 1, 1);
        QVERIFY(shell.connect());
        shell.press(QStringLiteral("isdn"));
        QTRY_COMPARE(shell.text("TxtSystemVer"), Version);
        // The version has arrived, and it comes after the line settings, so -1 means that country
        // code 7 was not found, not that the page is still waiting.
        QCOMPARE(shell.child<QComboBox>("CmbCountryCode")->currentIndex(), -1);
        shell.gateway.clearReceived();
        shell.click("CmdWriteISDN");
        QCOMPARE(shell.prompter.boxes.size(), 1);
        QCOMPARE(shell.prompter.boxes[0].text,
                 QStringLiteral("There is not such country, Please pick up from list"));
        QCOMPARE(shell.prompter.boxes[0].title, QStringLiteral("Quorvex message"));
        QCOMPARE(shell.window->focusWidget(), shell.child<QComboBox>("CmbCountryCode"));
        QVERIFY(shell.gateway.receivedLines().isEmpty());
    }

    // The date format is saved even though the gateway refuses the clock: C_CLK is answered with
    // an error and the operator cancels, yet both the settings file and the record hold the new
    // format.
    void clockWriteSavesTheDateFormat()
    {
        Shell shell;
        QVERIFY(shell.connect());
        shell.press(QStringLiteral("system"));
        // Waits for the page's reads to end, or a late clock answer could replace the date entered
        // below.
        QTRY_VERIFY(!shell.console.loadingBar.run().isVisible());
        QCOMPARE(shell.child<QDateEdit>("dtpDate")->date(), shell.gateway.clock().date());
        shell.child<QDateEdit>("dtpDate")->setDate(QDate(2007, 3, 5));
        QCOMPARE(shell.entry("cmbDay"), QStringLiteral("Monday "));
        shell.child<QTimeEdit>("dtpClock")->setTime(QTime(9, 7, 55));
        shell.child<QComboBox>("cmbDateFormat")->setCurrentIndex(1);
        shell.gateway.settings().setReply(QStringLiteral("C_CLK"), EmulatedSettings::Reply::Error);
        shell.prompter.answer({Prompter::Cancel});
        shell.gateway.clearReceived();
        shell.click("cmdSetTime");
        QCOMPARE(shell.panel(), QStringLiteral("send data : System Time"));
        QTRY_COMPARE(shell.prompter.boxes.size(), 2);
        QCOMPARE(shell.prompter.boxes[0].title, QStringLiteral("System Time"));
        // The fields are day, month, two-digit year, weekday, hour and minute: Monday 5 March 2007
        // at 09:07:55 becomes 05,03,07,2,09,07, with the seconds dropped.
        QCOMPARE(shell.gateway.receivedLines().value(0), QStringLiteral("C_CLK05,03,07,2,09,07"));
        XmlSettings settings;
        settings.Open(AppPaths::settingsFile());
        QCOMPARE(settings.ReadValue("CDRConfig", "DateFormat"), QStringLiteral("1"));
        QCOMPARE(shell.console.data.Cdr.DateFormat, QStringLiteral("1"));
    }

    // The clock picker names and shows hours and minutes only, as read from the gateway: the
    // clock write sends no seconds.
    void clockPickerShowsHoursAndMinutes()
    {
        Shell shell;
        shell.gateway.setClock(QDateTime(QDate(2007, 3, 5), QTime(9, 7, 20)));
        QVERIFY(shell.connect());
        shell.press(QStringLiteral("system"));
        auto *picker = shell.child<QTimeEdit>("dtpClock");
        QCOMPARE(picker->displayFormat(), QStringLiteral("HH:mm"));
        // The clock read may not have started when the page shows, so wait for its answer.
        QTRY_COMPARE(picker->text(), QStringLiteral("09:07"));
        QStringList labels;
        for (const QLabel *label : shell.window->findChildren<QLabel *>()) {
            if (label->buddy() == picker)
                labels << label->text();
        }
        QCOMPARE(labels, QStringList{"Time (hh : mm) :"});
        shell.window->resize(1280, 800);
        saveGrab(*shell.window, QStringLiteral("system_page"));
    }

    void linkModeSwitches()
    {
        Shell shell;
        QVERIFY(shell.connect());
        shell.press(QStringLiteral("system"));
        // The link is already TCP, so asking for it changes nothing and brings one notice.
        shell.click("cmdSwitchNET");
        QCOMPARE(shell.prompter.boxes.size(), 1);
        QCOMPARE(shell.prompter.boxes[0].text, QStringLiteral("no change in connection mode!!"));
        QCOMPARE(shell.prompter.boxes[0].title, QStringLiteral("info"));

        // Answers are used in order: No for the first COM press, Yes for the second. Three boxes
        // in all but a single C_COM show that No sends nothing.
        shell.prompter.answer({Prompter::No, Prompter::Yes});
        shell.click("cmdSwitchCOM");
        shell.click("cmdSwitchCOM");
        QCOMPARE(shell.prompter.boxes.size(), 3);
        QCOMPARE(shell.prompter.boxes[2].text,
                 QStringLiteral("Warning: if you change the connection mode your connection to "
                                "the gateway will lose..!!\nAre you sure that you want to "
                                "continue?"));
        QCOMPARE(shell.prompter.boxes[2].title, QStringLiteral("Warning"));
        QCOMPARE(shell.prompter.boxes[2].icon, Prompter::Icon::Warning);
        QTRY_COMPARE(shell.gateway.settings().modeSwitches(), QStringList{"C_COM"});
        QVERIFY(shell.console.link.isConnected());
    }
};

QTEST_MAIN(TstSettingsPages)
#include "tst_settingspages.moc"
