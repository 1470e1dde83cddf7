/*
 * Checks the port frame of the main page in both directions, from module record to widgets and
 * from widgets to the gateway. `Panel` needs no link: a test fills a record, calls show and reads
 * the widgets by object name. `LinkedPanel` adds an emulated gateway, so that a test connects,
 * reads a port, edits the widgets, writes, and compares the lines received with the settings and
 * the record afterwards. `Shell` drives the same frame through the main window, where a tree click
 * chooses the port. Each test builds its own fixture, and message boxes go to a scripted prompter
 * that records them.
 */
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "GroupRows.h"
#include "PanelRecorder.h"
#include "PumpNotices.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "WindowShell.h"
#include "link/Console.h"
#include "mainwin/pages/MainPage.h"
#include "mainwin/pages/PortPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Milliseconds allowed for a whole read or write job. The QTRY checks return as soon as their
// condition holds, so a passing run does not wait this long.
constexpr int JobTimeOut = 20000;

// The main page with its port frame, shown through the page's ShowData.
struct Panel
{
    Panel() { console.prompter.attach(prompter); }

    // For a port `andx` is board and position, so {2, 3} is port 7. For a group it is the two
    // digits of its number, so {0, 5} is group 5.
    void show(const QString &kind, const QList<int> &andx) { page.ShowData(kind, andx); }
    // Gives a reference into the console's own data: a change made here is what the next show
    // displays, and what an echo stores can be read back here. Four positions make a board, so (2,
    // 2) is port (2 - 1) * 4 + 2 = 6.
    ModuleRec &module(int board, int position)
    {
        return console.data.Gateway.module(board, position);
    }
    // The widget must exist under exactly this object name and type, because the helpers below use
    // the result without a null check.
    template <typename T> T *child(const char *name) const
    {
        return panel.findChild<T *>(QLatin1String(name));
    }
    QString text(const char *name) const { return child<QLineEdit>(name)->text(); }
    QString entry(const char *name) const { return child<QComboBox>(name)->currentText(); }
    QString caption(const char *name) const { return child<QLabel>(name)->text(); }
    int position(const char *name) const { return child<QSlider>(name)->value(); }
    // Asks for the widget's own hidden state. isVisible would also need every ancestor on screen,
    // and nothing here shows the window.
    bool shown(const char *name) const { return !child<QWidget>(name)->isHidden(); }
    // Group 05 holds ports 1 and 7 in the saved table; group 06 port 2.
    void saveMembers()
    {
        ItemTable &saved = console.groups.SavedGroupTable;
        // The second argument is the group and the third the module key; MOD23 is board 2,
        // position 3, so port 7. The row of group 06 stands between the two of group 05, so a walk
        // that stopped at the first foreign row would miss port 7.
        saved.Items = {row("GRP", "05", "GRP05", "Group 5"),
                       row("PRT", "05", "MOD11", "Port 1", "PRT05"),
                       row("PRT", "06", "MOD12", "Port 2", "PRT06"),
                       row("PRT", "05", "MOD23", "Port 7", "PRT05")};
        // The table carries its row count apart from the list, so it has to be set again whenever
        // Items is replaced.
        saved.Count = int(saved.Items.size());
    }

    ScriptedPrompter prompter;
    Console console;
    QWidget window;
    // The page is a child of the window but also a member here. Declared after the window, it is
    // destroyed first and leaves its parent; in the other order the window would delete an object
    // it did not allocate.
    MainPage page{console, new QTreeWidget, &window};
    PortPanel &panel = *page.findChild<PortPanel *>();
};

// The console linked to the emulated gateway over TCP or the pty, with the panel.
struct LinkedPanel : Panel
{
    // Keeps the successive texts of the status strip, so a test can still find "send data to: Port
    // 1" after a later text has replaced it.
    LinkedPanel() { recordConnectPanel(console.strip.run(), panels); }

    bool connect(bool pty)
    {
        return pty ? connectOverPty(console.link, gateway)
                   : connectToEmulator(console.link, gateway);
    }
    // The port read as a tree click reads it, then shown.
    bool read(int port)
    {
        // Port 7 gives the key "23", which serves both as the tail of the read command and, digit
        // by digit, as board and position.
        const QString key = EmulatedSettings::portKey(port);
        console.readPump.startRead({{"R_MOD" + key, "Port " + QString::number(port)}});
        const QList<int> andx{key[0].digitValue(), key[1].digitValue()};
        // A filled maker field is the sign that the answer has arrived. This holds only for a
        // record that was empty before; for a port already read the wait would end at once on the
        // old data.
        if (!QTest::qWaitFor([&] { return !module(andx[0], andx[1]).ModuleKind.isEmpty(); }))
            return false;
        show(QStringLiteral("MOD"), andx);
        return true;
    }
    // Also true before any job has begun, so it means something only after a write was started.
    bool writeDone() { return !console.strip.run().writeJobActive(); }

    GatewayEmulator gateway;
    QStringList panels;
};

// The main window with the port frame's caption at hand.
struct Shell : WindowShell
{
    QString caption() const { return child<QLabel>("lblModCaption")->text(); }
};

} // namespace

class TstPortPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }

    // Every port panel fills every field, whatever the record holds; the maker decides which
    // sliders and lists are on show.
    void portFromRecord_data()
    {
        QTest::addColumn<QStringList>("record"); // kind, type, tx, rx, day, send, relax, options
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("sliders"); // WaveCom TX, RX, Siemens TX, RX
        QTest::addColumn<QStringList>("shown");  // day, send complete, reset, comfort, audio
        const auto row = [](const char *name, const QStringList &record, const char *caption,
                            const QList<int> &sliders, const QStringList &shown) {
            QTest::newRow(name) << record << QString::fromLatin1(caption) << sliders << shown;
        };
        // The options are read as bits: 4 enables the reset entry, 1 the comfort entry, and 2
        // turns audio mode 6 into mode 2. Here 5 is 4 + 1, so both entries are enabled and the
        // audio stays at mode 6.
        row("WaveCom, options 5", {"0", "GSM", "1", "5", "1", "1", "1.5", "5"},
            "GSM Port 6 Setting", {1, 5, 0, 0}, {"1", "HASH", "Enable", "Enable", "Audio mode 6"});
        row("WaveCom, options 2", {"0", "GSM", "3", "3", "1", "0", "1", "2"}, "GSM Port 6 Setting",
            {3, 3, 0, 0}, {"1", "OMIT", "Disable", "Disable", "Audio mode 2"});
        // Empty fields count as 0, and the day box then shows "0" rather than staying empty.
        row("never read", {"", "GSM", "", "", "", "", "", ""}, "GSM Port 6 Setting", {0, 0, 0, 0},
            {"0", "OMIT", "Disable", "Disable", "Audio mode 6"});
        // A Siemens slider stands at 4 minus the value, so TX 0 gives 4 and RX 4 gives 0, while
        // the WaveCom pair rests at 3. The day is shown as a number, so "010" becomes "10".
        row("Siemens runs its sliders the other way", {"1", "GSM", "0", "4", "010", "1", "5", "7"},
            "GSM Port 6 Setting", {3, 3, 4, 0}, {"10", "HASH", "Enable", "Enable", "Audio mode 2"});
        // TX 2.5 rounds to 2 and RX 3.5 to 4; options 4.5 become 4, which is the reset bit alone.
        // Send complete 0.5 rounds to 0 and so gives OMIT. The day is not rounded.
        row("halves to even", {"0", "GSM", "2.5", "3.5", "1.5", "0.5", "2", "4.5"},
            "GSM Port 6 Setting", {2, 4, 0, 0},
            {"1.5", "OMIT", "Enable", "Disable", "Audio mode 6"});
        // 1.5 and 2.5 both round to 2, and 4 - 2 puts both sliders at 2.
        row("Siemens halves to even", {"1", "GSM", "1.5", "2.5", "", "", "", ""},
            "GSM Port 6 Setting", {3, 3, 2, 2},
            {"0", "OMIT", "Disable", "Disable", "Audio mode 6"});
        // The caption follows the type in the record, since the test shows this row under the kind
        // "MOD" like the others.
        row("CDMA", {"0", "CDM", "6", "0", "3", "1", "0.5", "1"}, "CDMA Port 6 Setting",
            {6, 0, 0, 0}, {"3", "HASH", "Disable", "Enable", "Audio mode 6"});
        // Leading digits still count, so the day "1a" gives 1; a text without them gives 0.
        row("not numbers", {"x", "GSM", "abc", "-", "1a", "x", "?", "z"}, "GSM Port 6 Setting",
            {0, 0, 0, 0}, {"1", "OMIT", "Disable", "Disable", "Audio mode 6"});
        // WaveCom sliders are held between 0 and 6, but the day keeps its -3. Send complete shows
        // HASH for 1 only, so 2 gives OMIT. Options of -1 have every bit set, which turns on all
        // three entries.
        row("out of range", {"0", "GSM", "99", "-7", "-3", "2", "9", "-1"}, "GSM Port 6 Setting",
            {6, 0, 0, 0}, {"-3", "OMIT", "Enable", "Enable", "Audio mode 2"});
        // The value is held to 0 to 4 before it is turned round: the huge negative one becomes 0
        // and shows as 4, the huge positive one becomes 4 and shows as 0. Options 8 contain none
        // of the three bits.
        row("Siemens out of range", {"1", "GSM", "-1e300", "1e999", "", "-1", "", "8"},
            "GSM Port 6 Setting", {3, 3, 4, 0},
            {"0", "OMIT", "Disable", "Disable", "Audio mode 6"});
        row("over-long", {"0", "GSM", "0", "0", "000000000000000000000250", "00000001", "1.5", "4"},
            "GSM Port 6 Setting", {0, 0, 0, 0},
            {"250", "HASH", "Enable", "Disable", "Audio mode 6"});
    }
    void portFromRecord()
    {
        QFETCH(QStringList, record);
        QFETCH(QString, caption);
        QFETCH(QList<int>, sliders);
        QFETCH(QStringList, shown);
        Panel p;
        ModuleRec &rec = p.module(2, 2);
        // The day text fills four fields at once, namely day restore, minimum digits, maximum
        // digits and digit pause, so the loop below can expect the same text in all four boxes.
        rec = {record[0], record[1], "0521",    "",        record[4], record[2], record[3],
               record[4], record[4], record[4], record[5], record[6], record[7]};
        // The third index has no part in the key: the panel reports MOD22, from board and position
        // alone.
        p.show(QStringLiteral("MOD"), {2, 2, 0});
        QCOMPARE(p.caption("lblModCaption"), caption);
        QCOMPARE(p.caption("lblModuleType"),
                 record[0] == u"1" ? QStringLiteral("Siemens") : QStringLiteral("WaveCom"));
        QCOMPARE((QList<int>{p.position("SldTXvol"), p.position("SldRXvol"), p.position("SldTX_SE"),
                             p.position("SldRX_SE")}),
                 sliders);
        for (const char *box : {"TxtDayRestore", "TxtMinDigits", "TxtMaxDigits", "TxtIntDigPause"})
            QCOMPARE(p.text(box), shown[0]);
        QCOMPARE((QStringList{p.entry("CmbSendComplete"), p.entry("cmbResetStatic"),
                              p.entry("cmbID_LCR"), p.entry("cmbAUDIO")}),
                 shown.mid(1));
        // The relax time is shown as the record has it, unlike the number fields: "?" and an empty
        // text come through unchanged.
        QCOMPARE(p.entry("cmbRelaxTime"), record[6]);
        QCOMPARE(p.shown("txtCdmaNumber"), record[1] == u"CDM");
        if (record[1] == u"CDM")
            QCOMPARE(p.text("txtCdmaNumber"), QStringLiteral("0521"));
        QCOMPARE(p.panel.shownKey(), QStringLiteral("MOD22"));
    }

    // Each maker shows its own sliders and lists, and tells the SIM frame whether its SIMs
    // offer the BCCH lock.
    void makerControls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("siemens");
        QTest::newRow("WaveCom") << "0" << false;
        QTest::newRow("Siemens") << "1" << true;
        QTest::newRow("unknown maker is WaveCom") << "7" << false;
    }
    void makerControls()
    {
        QFETCH(QString, kind);
        QFETCH(bool, siemens);
        Panel p;
        p.module(1, 1).ModuleKind = kind;
        // The spy has to exist before the display, because the signal is emitted while the page is
        // being filled.
        QSignalSpy bcch(&p.panel, &PortPanel::bcchLockShown);
        p.show(QStringLiteral("MOD"), {1, 1});
        // Comparing with the flag checks both directions in one loop: these widgets are on show
        // for Siemens and hidden otherwise, and the next list is the reverse. The widget name is
        // the failure message.
        for (const char *name :
             {"framRX_TX_1", "cmbAUDIO", "cmbID_LCR", "lblID_LCR_0", "lblID_LCR_1"})
            QVERIFY2(p.shown(name) == siemens, name);
        for (const char *name :
             {"framRX_TX_0", "cmbResetStatic", "lblCaption_36", "chkIncGrpMod_6"})
            QVERIFY2(p.shown(name) != siemens, name);
        // Box 5 stays for either maker, while box 6 goes with the WaveCom controls.
        QVERIFY(p.shown("chkIncGrpMod_5"));
        // A Siemens port emits the signal twice and a WaveCom port once, so only the last value
        // tells the final state.
        QCOMPARE(bcch.size(), siemens ? 2 : 1);
        QCOMPARE(bcch.last().at(0).toBool(), !siemens);
    }

    // A group shows no maker's controls and its members in the caption; the fields are cleared.
    void groupPanel()
    {
        Panel p;
        p.module(1, 1).ModuleKind = QStringLiteral("1");
        p.module(1, 1).DayRestore = QStringLiteral("9");
        p.module(1, 1).RelaxTime = QStringLiteral("2.5");
        p.show(QStringLiteral("MOD"), {1, 1});
        // A Siemens record leaves this slider at 3, the same place a cleared panel has. It is
        // moved away first so that the 3 expected after the group display proves a reset.
        p.child<QSlider>("SldTXvol")->setValue(6);
        p.show(QStringLiteral("MDD"), {0, 3});
        // The number loses its leading zero, and with no saved members the list is empty, which
        // leaves two spaces before "Setting".
        QCOMPARE(p.caption("lblModCaption"), QStringLiteral("Groups 3 Ports:  Setting"));
        QCOMPARE(p.caption("lblModuleType"), QString());
        for (const char *name : {"framRX_TX_0", "framRX_TX_1", "cmbResetStatic", "cmbAUDIO",
                                 "cmbID_LCR", "chkIncGrpMod_5", "chkIncGrpMod_6"})
            QVERIFY2(!p.shown(name), name);
        QCOMPARE(p.text("TxtDayRestore"), QString());
        QCOMPARE(p.position("SldTXvol"), 3);
        // The relax time is the exception to the clearing: the entry of the port shown before
        // stays, and a group write would send it.
        QCOMPARE(p.entry("cmbRelaxTime"), QStringLiteral("2.5"));
        QCOMPARE(p.panel.shownKey(), QStringLiteral("MDD03"));
        p.show(QStringLiteral("MDD"), {1, 2});
        QCOMPARE(p.caption("lblModCaption"), QStringLiteral("Groups 12 Ports:  Setting"));
        p.saveMembers();
        p.show(QStringLiteral("MDD"), {0, 5});
        // Each member adds its number, a comma and a space, and the group's own row adds nothing.
        QCOMPARE(p.caption("lblModCaption"), QStringLiteral("Groups 5 Ports: 1, 7,  Setting"));
    }

    // A port that is not present leaves what the panel showed, turns the caption red and
    // takes the write away until the next display.
    void missingPort()
    {
        Panel p;
        p.module(1, 1).DayRestore = QStringLiteral("7");
        p.show(QStringLiteral("MOD"), {1, 1});
        p.show(QStringLiteral("ERR"), {3, 4});
        // Board 3, position 4 is port (3 - 1) * 4 + 4 = 12.
        QCOMPARE(p.caption("lblModCaption"), QStringLiteral("Port 12: Port not found"));
        QCOMPARE(p.child<QLabel>("lblModCaption")->palette().color(QPalette::WindowText),
                 QColor(Qt::red));
        QVERIFY(!p.child<QPushButton>("cmdWritePort")->isEnabled());
        QCOMPARE(p.text("TxtDayRestore"), QStringLiteral("7"));
        QCOMPARE(p.caption("lblModuleType"), QString());
        // With an empty key the panel has no port to write to, although the old field values are
        // still on screen.
        QCOMPARE(p.panel.shownKey(), QString());
        p.show(QStringLiteral("MOD"), {1, 1});
        QCOMPARE(p.child<QLabel>("lblModCaption")->palette().color(QPalette::WindowText),
                 QColor(Qt::black));
        QVERIFY(p.child<QPushButton>("cmdWritePort")->isEnabled());
    }

    // The include boxes start ticked and take two states only.
    void includeBoxes()
    {
        Panel p;
        for (int i = 0; i < PortPanelValues::IncludeBoxes; ++i) {
            const auto *box = p.panel.findChild<QCheckBox *>("chkIncGrpMod_" + QString::number(i));
            // The boxes are named by index, so the number in the object name is also the index
            // into the include values checked below.
            QVERIFY(box->isChecked());
            QVERIFY(!box->isTristate());
        }
        p.child<QCheckBox>("chkIncGrpMod_3")->setChecked(false);
        QCOMPARE(p.panel.values().include[3], IncludeState::Cleared);
        QCOMPARE(p.panel.values().include[2], IncludeState::Set);
    }

    // Nothing leaves with the link down, for a frame never filled, or for a refused page.
    void writesThatSendNothing()
    {
        LinkedPanel p;
        // This link was never connected. The frame is filled first, so the refusal can only come
        // from the link.
        p.show(QStringLiteral("MOD"), {1, 1});
        p.panel.cmdWritePort_Click();
        QCOMPARE(p.prompter.boxes.size(), 1);
        QCOMPARE(p.prompter.boxes[0].text, NotConnected);
        QCOMPARE(p.prompter.boxes[0].title, QStringLiteral("info"));

        LinkedPanel fresh;
        QVERIFY(fresh.connect(false));
        fresh.gateway.clearReceived();
        // The slot is called directly because after the ERR display below the button is disabled,
        // and click() on a disabled button does nothing. Neither this write nor the one after ERR
        // opens a box.
        fresh.panel.cmdWritePort_Click();
        fresh.show(QStringLiteral("ERR"), {1, 1});
        fresh.panel.cmdWritePort_Click();
        fresh.show(QStringLiteral("MOD"), {1, 1});
        // A minimum of 8 is refused even though it is below the maximum of 20, so it is not the
        // order of the two that is checked here.
        fresh.child<QLineEdit>("TxtMinDigits")->setText(QStringLiteral("8"));
        fresh.child<QLineEdit>("TxtMaxDigits")->setText(QStringLiteral("20"));
        fresh.child<QLineEdit>("TxtIntDigPause")->setText(QStringLiteral("30"));
        fresh.panel.cmdWritePort_Click();
        // The comma separates the fields of a command line, so "4,5" sent as it stands would count
        // as two fields and shift those behind it.
        fresh.child<QLineEdit>("TxtMinDigits")->setText(QStringLiteral("4,5"));
        fresh.panel.cmdWritePort_Click();
        // Four writes leave only two boxes: the two without a port on show were silent, and the
        // two with refused fields each gave one.
        QCOMPARE(fresh.prompter.boxes.size(), 2);
        QCOMPARE(fresh.prompter.boxes[0].text, QStringLiteral("ERROR: Min Digit"));
        QCOMPARE(fresh.prompter.boxes[0].title, QStringLiteral("Quorvex message"));
        QCOMPARE(
            fresh.prompter.boxes[1].text,
            QStringLiteral("ERROR: ',' and line breaks are not allowed in the settings fields ."));
        QVERIFY(fresh.gateway.receivedLines().isEmpty());
    }

    // A group write whose members queue nothing tells so and sends nothing.
    void emptyGroup()
    {
        LinkedPanel p;
        QVERIFY(p.connect(false));
        p.show(QStringLiteral("MOD"), {1, 1});
        p.show(QStringLiteral("MDD"), {0, 4});
        // The three values are ones that a port write sends elsewhere in these tests. With the
        // page in order, the lack of members in group 04 is what stops the write.
        p.child<QLineEdit>("TxtMinDigits")->setText(QStringLiteral("4"));
        p.child<QLineEdit>("TxtMaxDigits")->setText(QStringLiteral("20"));
        p.child<QLineEdit>("TxtIntDigPause")->setText(QStringLiteral("30"));
        p.gateway.clearReceived();
        p.panel.cmdWritePort_Click();
        QCOMPARE(p.prompter.boxes.size(), 1);
        QCOMPARE(p.prompter.boxes[0].text, QStringLiteral("There is no ports in this group!!"));
        QCOMPARE(p.prompter.boxes[0].title, QStringLiteral("info"));
        QCOMPARE(p.prompter.boxes[0].icon, Prompter::Icon::Information);
        QVERIFY(p.gateway.receivedLines().isEmpty());
    }

    // A group write checks the page once and sends it to every saved member, described by its
    // port.
    void groupWriteReachesTheMembers()
    {
        LinkedPanel p;
        QVERIFY(p.connect(false));
        // Reading port 1 first puts its relax time into the list, and the group display that
        // follows leaves it there. It is the source of the 75 in the lines expected below.
        QVERIFY(p.read(1));
        p.saveMembers();
        p.show(QStringLiteral("MDD"), {0, 5});
        p.child<QLineEdit>("TxtMinDigits")->setText(QStringLiteral("5"));
        p.child<QLineEdit>("TxtMaxDigits")->setText(QStringLiteral("24"));
        p.child<QLineEdit>("TxtIntDigPause")->setText(QStringLiteral("40"));
        p.gateway.clearReceived();
        p.panel.cmdWritePort_Click();
        QVERIFY(p.panels.contains(QStringLiteral("send data to: Port 1")));
        QTRY_VERIFY_WITH_TIMEOUT(p.writeDone(), JobTimeOut);
        // Fields the group display cleared go out empty: day, both volumes and options. The relax
        // time is sent times 50, so 75 stands for 1.5. Port 2 gets no line because it belongs to
        // group 06.
        QCOMPARE(p.gateway.receivedLines(),
                 (QStringList{"C_MOD11,,,,,,,5,24,40,0,75,,", "C_MOD23,,,,,,,5,24,40,0,75,,"}));
        // Indexes 6 to 8 are minimum, maximum and pause. Port 7 was never read here, so the
        // gateway's own settings are what shows that the write arrived.
        QCOMPARE(p.gateway.settings().module(7).mid(6, 3), (QStringList{"5", "24", "40"}));
        QVERIFY(p.prompter.boxes.isEmpty());
    }

    // A click on a port whose read is given up leaves the frame on the port it showed, and
    // the write goes there, not to the port selected.
    void writeAfterAGivenUpRead()
    {
        Shell shell;
        QVERIFY(shell.connect());
        QVERIFY(shell.click(QStringLiteral("MOD11")));
        QTRY_COMPARE_WITH_TIMEOUT(shell.caption(), QStringLiteral("GSM Port 1 Setting"),
                                  JobTimeOut);
        // Set only after port 1 has been read and shown; from here on each module read goes
        // unanswered, so the click on port 2 ends in a given-up read.
        shell.gateway.setAnswer(QStringLiteral("R_MOD"),
                                [](const QString &) { return QStringList(); });
        QVERIFY(shell.click(QStringLiteral("MOD12")));
        QTRY_VERIFY_WITH_TIMEOUT(!shell.console.loadingBar.run().isVisible(), JobTimeOut);
        QCOMPARE(shell.prompter.boxes.size(), 1);
        QCOMPARE(shell.prompter.boxes[0].text, CheckConnection);
        QCOMPARE(shell.caption(), QStringLiteral("GSM Port 1 Setting"));
        // Drops the R_MOD lines of the failed read, so that the list compared below holds the
        // write alone.
        shell.gateway.clearReceived();
        shell.window->findChild<QPushButton *>(QStringLiteral("cmdWritePort"))->click();
        QCOMPARE(shell.console.strip.run().panelText(QStringLiteral("connect")),
                 QStringLiteral("send data to: Port 1"));
        QTRY_VERIFY_WITH_TIMEOUT(!shell.console.strip.run().writeJobActive(), JobTimeOut);
        // The tree stands on MOD12, yet the key is 11. The rest is port 1 as it was read, since
        // nothing was edited.
        QCOMPARE(shell.gateway.receivedLines(), QStringList{"C_MOD11,,,,1,0,51,4,20,30,1,75,4,"});
    }

    // The SIM frame offers its BCCH lock for the SIMs of a WaveCom port only; Refresh reads the
    // selected port again.
    void portPanelOnTheMainPage()
    {
        Shell shell;
        // Has to come before the read, because the answer to it tells the panel the maker.
        shell.gateway.settings().setModuleKind(2, EmulatedSettings::Siemens);
        QVERIFY(shell.connect());
        QVERIFY(shell.click(QStringLiteral("MOD12")));
        QTRY_COMPARE_WITH_TIMEOUT(shell.caption(), QStringLiteral("GSM Port 2 Setting"),
                                  JobTimeOut);
        const auto *framSim = shell.window->findChild<QWidget *>(QStringLiteral("framSim"));
        const auto *lock = framSim->findChild<QWidget *>(QStringLiteral("optBcchLock0"));
        // isHidden gives the lock's own state, which differs from that of the frame around it: the
        // lock can be offered while the SIM frame itself is hidden.
        QVERIFY(lock->isHidden());
        QVERIFY(framSim->isHidden());
        // Filling the record and showing it by hand moves the frame to port 1 without a read or a
        // tree click. The selection stays on MOD12, which lets the Refresh below prove that it
        // follows the selection: the caption has to return to port 2.
        shell.console.data.Gateway.module(1, 1).ModuleKind = QStringLiteral("0");
        shell.window->ShowData(QStringLiteral("MOD"), {1, 1});
        QVERIFY(!lock->isHidden());

        shell.gateway.clearReceived();
        shell.window->findChild<QPushButton *>(QStringLiteral("cmdModRefresh"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(shell.caption(), QStringLiteral("GSM Port 2 Setting"),
                                  JobTimeOut);
        QCOMPARE(shell.gateway.receivedLines(), QStringList{"R_MOD12"});
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    void writeIsTakenAndEchoed_data()
    {
        QTest::addColumn<bool>("pty");
        QTest::newRow("tcp") << false;
        QTest::newRow("pty") << true;
    }
    // The panel read from the gateway is written back as edited; the gateway takes the line and
    // the record follows its echo.
    void writeIsTakenAndEchoed()
    {
        QFETCH(bool, pty);
        LinkedPanel p;
        EmulatedSettings &settings = p.gateway.settings();
        settings.setModuleKind(7, EmulatedSettings::Siemens);
        QVERIFY(p.connect(pty));
        QVERIFY(p.read(7));
        QCOMPARE(p.caption("lblModuleType"), QStringLiteral("Siemens"));
        // The Siemens sliders are turned back on the way out: 4 - 2 sends 2 for TX, and 4 - 1
        // sends 3 for RX.
        p.child<QSlider>("SldTX_SE")->setValue(2);
        p.child<QSlider>("SldRX_SE")->setValue(1);
        p.child<QLineEdit>("TxtDayRestore")->setText(QStringLiteral("0"));
        p.child<QComboBox>("CmbSendComplete")->setCurrentIndex(0);
        p.child<QComboBox>("cmbRelaxTime")->setCurrentText(QStringLiteral("0.5"));
        // The three lists together make the options 7: reset at index 1 gives 4, audio at index 0
        // gives 2, and the last list at index 1 gives 1. The reset list is hidden for a Siemens
        // port, but its choice still counts.
        p.child<QComboBox>("cmbResetStatic")->setCurrentIndex(1);
        p.child<QComboBox>("cmbAUDIO")->setCurrentIndex(0);
        p.child<QComboBox>("cmbID_LCR")->setCurrentIndex(1);
        p.gateway.clearReceived();
        // Clicks the real button, so the connection from button to slot is covered too.
        p.child<QPushButton>("cmdWritePort")->click();
        QVERIFY(p.panels.contains(QStringLiteral("send data to: Port 7")));
        QTRY_VERIFY_WITH_TIMEOUT(p.writeDone(), JobTimeOut);
        // The relax time 0.5 is sent as 0.5 * 50 = 25, and the echo is turned back into "0.5" for
        // the record.
        QCOMPARE(p.gateway.receivedLines(), QStringList{"C_MOD23,,,,0,2,3,4,20,30,0,25,7,"});
        QCOMPARE(settings.module(7).mid(3),
                 (QStringList{"0", "2", "3", "4", "20", "30", "0", "25", "7"}));
        const ModuleRec &rec = p.module(2, 3);
        QCOMPARE(
            (QStringList{rec.DayRestore, rec.TxVolume, rec.RxVolume, rec.RelaxTime, rec.Options}),
            (QStringList{"0", "2", "3", "0.5", "7"}));
        // The line sent has an empty maker field, so the echo must not wipe the maker that was
        // read.
        QCOMPARE(rec.ModuleKind, QStringLiteral("1"));
        QVERIFY(p.prompter.boxes.isEmpty());
    }

    // A CDMA port is written as a module of kind "1" under its MOD key.
    void cdmaWrite()
    {
        LinkedPanel p;
        p.gateway.settings().setCdma(7, QStringLiteral("0521"));
        QVERIFY(p.connect(false));
        QVERIFY(p.read(7));
        p.show(QStringLiteral("CDM"), {2, 3});
        QCOMPARE(p.caption("lblModCaption"), QStringLiteral("CDMA Port 7 Setting"));
        p.child<QSlider>("SldTXvol")->setValue(6);
        p.child<QSlider>("SldRXvol")->setValue(0);
        p.child<QComboBox>("cmbRelaxTime")->setCurrentText(QStringLiteral("5"));
        p.child<QComboBox>("cmbResetStatic")->setCurrentIndex(0);
        p.gateway.clearReceived();
        p.panel.cmdWritePort_Click();
        QVERIFY(p.panels.contains(QStringLiteral("send data to: Port 7")));
        QTRY_VERIFY_WITH_TIMEOUT(p.writeDone(), JobTimeOut);
        // The first field is "1" where a GSM write leaves it empty. The RX slider at 0 is sent as
        // 99, the relax time 5 as 250, and the reset list at index 0 gives options 0.
        QCOMPARE(p.gateway.receivedLines(), QStringList{"C_MOD23,1,,,1,6,99,4,20,30,1,250,0,"});
    }

    // A refused write asks the pump's question; the record keeps what the gateway holds.
    void refusedWriteAsks()
    {
        LinkedPanel p;
        QVERIFY(p.connect(false));
        QVERIFY(p.read(1));
        // Set after the read, so the panel is filled normally and only the write is refused.
        p.gateway.settings().setReply(QStringLiteral("C_MOD"), EmulatedSettings::Reply::Error);
        p.child<QLineEdit>("TxtDayRestore")->setText(QStringLiteral("9"));
        p.prompter.answer({Prompter::Cancel});
        p.panel.cmdWritePort_Click();
        QTRY_COMPARE_WITH_TIMEOUT(p.prompter.boxes.size(), 2, JobTimeOut);
        QCOMPARE(p.prompter.boxes[0].title, QStringLiteral("Port 1"));
        // Only Retry and Cancel are offered because this is the last command of its job; a command
        // with others behind it gets Abort, Retry and Ignore.
        QCOMPARE(p.prompter.boxes[0].buttons, Prompter::Retry | Prompter::Cancel);
        QCOMPARE(p.prompter.boxes[1].text,
                 QStringLiteral("Error: can't write data to : \r\nPort 1"));
        // The 9 typed above reached neither the record nor the gateway's settings.
        QCOMPARE(p.module(1, 1).DayRestore, QStringLiteral("1"));
        QCOMPARE(p.gateway.settings().module(1)[3], QStringLiteral("1"));
    }
};

QTEST_MAIN(TstPortPanel)
#include "tst_portpanel.moc"
