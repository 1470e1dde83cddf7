/*
 * Runs the main window and its monitor against an emulated gateway, so that a click travels
 * through the console's link and comes back as a change in the widgets. A Rig holds one such
 * set-up; a test prepares the emulator's replies, connects, operates the window and compares the
 * lines the gateway received, in order. Lines pushed from the gateway take the opposite way and
 * end up in cells, lamps and panels. Since both directions pass through the event loop, results
 * are awaited with the QTRY macros. Several tests leave out the connection to see commands refused
 * with a message.
 */
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "controls/common/BarMode.h"
#include "controls/common/CoolProgressBar.h"
#include "controls/common/ToolBarKey.h"
#include "controls/common/ucToolBar.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "monitor/BChannelPanel.h"
#include "monitor/CellPanel.h"
#include "monitor/PortCell.h"
#include "monitor/PortMenu.h"
#include "monitor/frmSimStatus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The refusal expected from the refresh button, the port menu and the cell viewer when there is no
// link.
const QString NotConnected =
    QStringLiteral("the gateway not connected, you must to connect first.");

// The requests of a full refresh in port order, 1 to 32. A port goes on the wire as board and
// position, so port 7 is R_STS23 and port 32 is R_STS84.
QStringList refreshLines()
{
    QStringList lines;
    for (int board = 1; board <= 8; ++board) {
        for (int position = 1; position <= 4; ++position)
            lines << QStringLiteral("R_STS%1%2").arg(board).arg(position);
    }
    return lines;
}

// The main window on a console linked to the emulated gateway, over TCP or the pty.
struct Rig
{
    // The scripted prompter is attached before the main window is built, so a message box raised
    // from then on is recorded and does not block the test.
    Rig()
    {
        console.prompter.attach(prompter);
        window = std::make_unique<FrmPRIGroups>(console);
    }

    // Gives false when the pty cannot be opened or the link does not come up within the wait, so
    // callers check it with QVERIFY.
    bool connect(bool pty)
    {
        if (!pty)
            return connectToEmulator(console.link, gateway);
        if (!gateway.openPty())
            return false;
        console.link.InitCOM(gateway.ptyPath());
        console.link.FillBuffer();
        return QTest::qWaitFor([this] { return console.link.isConnected(); });
    }

    // Can be called before anything has shown the monitor. A reference taken here ends with
    // unloadMonitor(), after which it has to be fetched again.
    frmSimStatus &monitor() { return window->monitor().instance(); }
    QStringList lines() const { return gateway.receivedLines(); }
    void press(const QString &key) { window->toolBar().button(key)->trigger(); }

    // Members are destroyed in reverse order, so the window goes first, then the console it was
    // built on, then the gateway and the prompter. Reordering them would leave the window with a
    // dead console.
    ScriptedPrompter prompter;
    GatewayEmulator gateway;
    Console console;
    std::unique_ptr<FrmPRIGroups> window;
};

} // namespace

class TstMonitorE2e : public QObject
{
    Q_OBJECT

private slots:
    // Gives every run its own program folder, so no stored setting carries over.
    void init() { freshProgramFolder(); }

    // The same test runs once over each transport, since the monitor should not depend on which
    // one carries the lines.
    void links_data()
    {
        QTest::addColumn<bool>("pty");
        QTest::newRow("tcp") << false;
        QTest::newRow("pty") << true;
    }

    // The monitor action reads the system and monitor status once per connection.
    void monitorActionReadsOncePerConnection_data() { links_data(); }
    void monitorActionReadsOncePerConnection()
    {
        QFETCH(bool, pty);
        Rig rig;
        // Set before connecting, so that the first status reply already reports port 6 and channel
        // 5 as off.
        rig.gateway.monitor().setPortState(6, u'0');
        rig.gateway.monitor().setChannelState(5, u'0');
        QVERIFY(rig.connect(pty));
        rig.press(ToolBarKey::Monitor);
        QTRY_COMPARE(rig.lines(), (QStringList{"R_SYS", "R_MON"}));
        frmSimStatus &monitor = rig.monitor();
        QVERIFY(monitor.isVisible());
        // Waits for a box that has to turn on. The boxes that have to be off would pass even
        // before the reply arrived, so they are checked after it.
        QTRY_VERIFY(monitor.cell(32)->chkSTPEnable->isChecked());
        QVERIFY(!monitor.cell(6)->chkSTPEnable->isChecked());
        QCOMPARE(monitor.cell(5)->lblBCH->text(), QString("Port #5,  B-Ch #"));
        // The array counts from 0, so index 4 is channel 5 and index 29 is channel 30.
        QVERIFY(!monitor.bchPanel()->chkSTBEnable[4]->isChecked());
        QVERIFY(monitor.bchPanel()->chkSTBEnable[29]->isChecked());

        // Three different states in one line give three different lamps, so a mix-up between the
        // fields would show.
        rig.gateway.sendLine("A_SYS1.05,2,0,1");
        QTRY_COMPARE(monitor.bchPanel()->systemLamp(BChannelPanel::Network), Lamp::Red);
        QCOMPARE(monitor.bchPanel()->systemLamp(BChannelPanel::ComPort), Lamp::Green);
        QCOMPARE(monitor.bchPanel()->systemLamp(BChannelPanel::IsdnLine), Lamp::Yellow);

        rig.press(ToolBarKey::Monitor);
        // Sent after the second press, the alarm gives the event loop a round in which a repeated
        // R_SYS or R_MON could turn up. The digits 2 and 3 are board and position, which is port
        // 7.
        rig.gateway.sendLine("I_ALR231,23");
        QTRY_COMPARE(monitor.cell(7)->lblMsg->text(), QString("REGISTERED"));
        QCOMPARE(rig.lines(), (QStringList{"R_SYS", "R_MON"}));
        // Nothing the boxes show from the gateway goes back to it.
        QCOMPARE(rig.gateway.monitor().accepted(), QStringList());

        rig.window->unloadMonitor();
        QVERIFY(!rig.window->monitor().isLoaded());
        // An alarm for port 8 brings back a new window, still hidden and without the text the old
        // one had in cell 7.
        rig.gateway.sendLine("I_ALR241,40");
        QTRY_VERIFY(rig.window->monitor().isLoaded());
        QCOMPARE(rig.monitor().cell(8)->lblMsg->text(), QString("SIM ready"));
        QCOMPARE(rig.monitor().cell(7)->lblMsg->text(), QString());
        QVERIFY(!rig.monitor().isVisible());
        rig.press(ToolBarKey::Monitor);
        // The link has stayed up, but the new window has not been read yet, so the press asks
        // again.
        QTRY_COMPARE(rig.lines(), (QStringList{"R_SYS", "R_MON", "R_SYS", "R_MON"}));
    }

    void refreshAsksEveryPortInOrder()
    {
        Rig rig;
        rig.gateway.monitor().setStatus(7, "22,40,00012:34,26,,26,,26,,0,20,00101,8,45,12");
        // An error from port 4 counts as an answer and must not stop the round, as the full list
        // of requests below shows.
        rig.gateway.monitor().setStatusReply(4, EmulatedMonitor::Reply::Error);
        QVERIFY(rig.connect(false));
        frmSimStatus &monitor = rig.monitor();
        QStringList texts;
        // Connected before the click, because the first text is set while the click is still being
        // handled.
        QObject::connect(&rig.console.monitorBar.run(), &CoolProgressRun::textChanged,
                         [&texts](const QString &text) { texts << text; });
        monitor.findChild<QPushButton *>("cmdSTSRefresh")->click();
        QVERIFY(!monitor.progressBar()->isHidden());
        QTRY_COMPARE(rig.lines(), refreshLines());
        QTRY_VERIFY(!rig.console.monitorBar.run().isVisible());
        QCOMPARE(texts.first(), QString("Please wait..."));
        // The text at index n belongs to port n + 1, except that index 0 is the opening message.
        // Port 32 is therefore at 31, and Done follows at 32.
        QCOMPARE(texts.at(1), QString("Get data from port 2"));
        QCOMPARE(texts.at(31), QString("Get data from port 32"));
        QCOMPARE(texts.at(32), QString("Done"));
        QCOMPARE(texts.last(), QString("Refreshing data  complete seccessful!"));
        QVERIFY(monitor.progressBar()->isHidden());
        QCOMPARE(monitor.cell(7)->lblMsg->text(), QString("MS CONNECTED"));
        // The last two fields of the status set above, 45 and 12, joined by a single backslash.
        QCOMPARE(monitor.cell(7)->lblNetBCCH->text(), QString("BTS: 45\\12"));
        // No reply was set for port 8, so this is the emulator's own default status.
        QCOMPARE(monitor.cell(8)->lblMsg->text(), QString("SIM ready"));
        QCOMPARE(monitor.cell(8)->netLamp(), Lamp::Green);
    }

    // Unanswered requests go out one step apart; an answered one brings the next at once.
    void refreshPassesOverSilentPorts()
    {
        Rig rig;
        rig.gateway.monitor().setStatusReply(2, EmulatedMonitor::Reply::Silent);
        QVERIFY(rig.connect(false));
        QElapsedTimer clock;
        // Each request goes out once in a refresh, so the line itself can serve as the key for its
        // time.
        QHash<QString, qint64> sentAt;
        QObject::connect(&rig.gateway, &GatewayEmulator::lineReceived,
                         [&](const QString &line) { sentAt.insert(line, clock.elapsed()); });
        clock.start();
        rig.monitor().findChild<QPushButton *>("cmdSTSRefresh")->click();
        QTRY_COMPARE(rig.lines(), refreshLines());
        // Port 2 stays silent, so R_STS13 has to wait out the step. Port 1 answers, so R_STS12
        // follows it in less than that.
        QVERIFY(sentAt["R_STS13"] - sentAt["R_STS12"] >= 250);
        QVERIFY(sentAt["R_STS12"] - sentAt["R_STS11"] < 250);
        QTRY_COMPARE(rig.console.monitorBar.run().text(),
                     QString("Refreshing data  complete seccessful!"));
    }

    void refreshNeedsTheLink()
    {
        Rig rig;
        rig.monitor().findChild<QPushButton *>("cmdSTSRefresh")->click();
        QCOMPARE(rig.prompter.boxes.size(), 1);
        QCOMPARE(rig.prompter.boxes[0].text, NotConnected);
        QCOMPARE(rig.prompter.boxes[0].title, QString("info"));
        // The refusal comes before the bar is started, so no progress is left on screen.
        QVERIFY(rig.monitor().progressBar()->isHidden());
    }

    void enableBoxesSendTheOperatorsChoice()
    {
        Rig rig;
        QVERIFY(rig.connect(false));
        frmSimStatus &monitor = rig.monitor();
        QCheckBox *port6 = monitor.cell(6)->chkSTPEnable;
        QCheckBox *bch5 = monitor.bchPanel()->chkSTBEnable[4];
        QCheckBox *bch30 = monitor.bchPanel()->chkSTBEnable[29];
        monitor.show();
        // At rest the panel lies mostly outside the window. It is slid in first so that the mouse
        // clicks meet boxes that are in view.
        monitor.bchPanel()->cmdOpenWindow->click();
        // A change made by the program sends nothing; it only sets the state that the click below
        // turns off.
        bch5->setChecked(true);
        QTest::mouseClick(port6, Qt::LeftButton);
        QTest::mouseClick(bch5, Qt::LeftButton);
        // A right click on a channel box sends nothing, nor does the right press on the box of
        // channel 1 below. On a port box it does send, which is where the second C_STP22,1 comes
        // from.
        QTest::mouseClick(bch30, Qt::RightButton);
        QTest::mousePress(monitor.bchPanel()->chkSTBEnable[0], Qt::RightButton);
        QTest::mouseClick(port6, Qt::RightButton);
        bch30->setFocus();
        // The space key toggles the box like a left click and has to send the new state too.
        QTest::keyClick(bch30, Qt::Key_Space);
        QTRY_COMPARE(rig.gateway.monitor().accepted(),
                     (QStringList{"C_STP22,1", "C_STB05,0", "C_STP22,1", "C_STB30,1"}));
        QVERIFY(port6->isChecked());
        QVERIFY(!bch5->isChecked());
    }

    // Only the left button toggles the box; a release of any other button over it sends the
    // state the box keeps.
    void portBoxSendsItsStateOnOtherButtons_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
        QTest::newRow("back") << Qt::BackButton;
        QTest::newRow("forward") << Qt::ForwardButton;
    }
    void portBoxSendsItsStateOnOtherButtons()
    {
        QFETCH(Qt::MouseButton, button);
        Rig rig;
        QVERIFY(rig.connect(false));
        frmSimStatus &monitor = rig.monitor();
        QCheckBox *port6 = monitor.cell(6)->chkSTPEnable;
        monitor.show();
        // Both states are tried with the same button, so the digit sent has to follow the box:
        // first 1, then 0.
        port6->setChecked(true);
        QTest::mouseClick(port6, button);
        port6->setChecked(false);
        QTest::mouseClick(port6, button);
        QTRY_COMPARE(rig.gateway.monitor().accepted(), (QStringList{"C_STP22,1", "C_STP22,0"}));
        QVERIFY(!port6->isChecked());
    }

    void portMenuCommands()
    {
        Rig rig;
        // Answers for the two statistics resets further down: the first is refused, the second
        // confirmed.
        rig.prompter.answer({Prompter::No, Prompter::Yes});
        QVERIFY(rig.connect(false));
        frmSimStatus &monitor = rig.monitor();
        PortMenu &menu = *monitor.portMenu();
        // The enable entry names the opposite of the box's state. Port 6 is on, so the menu offers
        // to disable it, while port 1 further down is off and gets Enable Port.
        monitor.cell(6)->chkSTPEnable->setChecked(true);
        monitor.cell(6)->cmdResetLimit->click();
        QCOMPARE(menu.menuPort(), 6);
        QCOMPARE(menu.mnuPortEnable->text(), QString("Disable Port"));
        // Ports are reset in pairs that start at an odd number, and the command carries the first
        // of the pair. From port 6 it is C_RST21 for ports 5 and 6, from port 32 it is C_RST83.
        QCOMPARE(menu.mnuResetPort->text(), QString("Reset Ports 5,6"));
        menu.mnuPortEnable->trigger();
        QVERIFY(!monitor.cell(6)->chkSTPEnable->isChecked());
        menu.mnuRefreshPort->trigger();
        // The entries count from 0 and the SIM number in the command from 1, so index 2 asks for
        // SIM 3.
        menu.mnuReadSt->actions().at(2)->trigger();
        menu.mnuResetPort->trigger();
        monitor.cell(1)->cmdResetLimit->click();
        QCOMPARE(menu.mnuPortEnable->text(), QString("Enable Port"));
        QCOMPARE(menu.mnuResetPort->text(), QString("Reset Ports 1,2"));
        menu.mnuRestSt->actions().at(3)->trigger(); // No
        menu.mnuRestSt->actions().at(3)->trigger(); // Yes
        menu.mnuResetPort->trigger();
        monitor.cell(32)->cmdResetLimit->click();
        QCOMPARE(menu.mnuResetPort->text(), QString("Reset Ports 31,32"));
        menu.mnuResetPort->trigger();
        // The refused reset leaves no line, so C_STR11,4, appears once although its entry was
        // triggered twice.
        QTRY_COMPARE(rig.lines().mid(0, 7),
                     (QStringList{"C_STP22,0", "R_STS22", "R_STR22,3,", "C_RST21", "C_STR11,4,",
                                  "C_RST11", "C_RST83"}));
        // Both boxes come from the statistics reset; resetting a port pair three times asked
        // nothing.
        QCOMPARE(rig.prompter.boxes.size(), 2);
        QCOMPARE(rig.prompter.boxes[0].text,
                 QString("Are you sure you want to reset the sim statistics ?"));
        QCOMPARE(rig.prompter.boxes[0].title, QString("Reset sim"));
        QCOMPARE(rig.prompter.boxes[0].buttons, int(Prompter::Yes | Prompter::No));
    }

    void portMenuNeedsTheLink()
    {
        Rig rig;
        frmSimStatus &monitor = rig.monitor();
        PortMenu &menu = *monitor.portMenu();
        monitor.cell(6)->cmdResetLimit->click();
        for (QAction *action : {menu.mnuPortEnable, menu.mnuRefreshPort, menu.mnuResetPort,
                                menu.mnuRestSt->actions().at(0), menu.mnuReadSt->actions().at(0)})
            action->trigger();
        QCOMPARE(rig.prompter.boxes.size(), 5);
        // The statistics reset is refused like the others, so the link is checked before the
        // question about resetting is put.
        for (const ScriptedPrompter::Box &box : rig.prompter.boxes)
            QCOMPARE(box.text, NotConnected);
        // Without a link the enable entry must not flip the box, or it would show a state the
        // gateway was never told.
        QVERIFY(!monitor.cell(6)->chkSTPEnable->isChecked());
        QCOMPARE(rig.lines(), QStringList());
    }

    void cdmaPortHasNoCellItemAndTheDialerKeepsItsPort()
    {
        Rig rig;
        frmSimStatus &monitor = rig.monitor();
        monitor.cell(3)->showCdma();
        monitor.cell(3)->cmdResetLimit->click();
        QVERIFY(!monitor.portMenu()->mnuGetCell->isEnabled());
        // The entry is set afresh each time the menu opens, so the CDMA port 3 does not leave it
        // disabled for port 4.
        monitor.cell(4)->cmdResetLimit->click();
        QVERIFY(monitor.portMenu()->mnuGetCell->isEnabled());
        monitor.portMenu()->mnuDTMFDialer->trigger();
        QVERIFY(!monitor.dialerPanel()->isHidden());
        // The list counts from 0, so index 3 is port 4, the one the menu was opened for.
        QCOMPARE(monitor.dialerPanel()->findChild<QComboBox *>("cmbPortNum")->currentIndex(), 3);
        monitor.dialerPanel()->hide();
        monitor.findChild<QPushButton *>("cmdDTMF")->click();
        QVERIFY(!monitor.dialerPanel()->isHidden());
        QVERIFY(rig.prompter.boxes.isEmpty());
    }

    void cellViewerShowsServingAndNeighbourCells()
    {
        Rig rig;
        rig.gateway.monitor().setServingCell("001,1234,5678,12,62,20");
        // Twelve values make two neighbours of six fields, which fill rows 0 and 1. The third
        // select button therefore stays hidden.
        rig.gateway.monitor().setNeighbourCells("001,11,21,31,70,20,001,12,22,32,75,40");
        QVERIFY(rig.connect(false));
        frmSimStatus &monitor = rig.monitor();
        CellPanel &panel = *monitor.cellPanel();
        monitor.cell(6)->cmdResetLimit->click();
        monitor.portMenu()->mnuGetCell->trigger();
        QVERIFY(!panel.isHidden());
        QVERIFY(rig.console.monitorBar.run().isVisible());
        QTRY_COMPARE(rig.lines(), (QStringList{"R_CLM22", "R_CLN22"}));
        QStringList serving;
        for (int column = 0; column < 6; ++column)
            serving << panel.value(6, column)->text();
        // Row 6 is the serving cell. The levels fit -113 + 2 * level: 20 gives -73. The second
        // neighbour's 40 shows -51, the figure for 31, so the level is capped there.
        QCOMPARE(serving, (QStringList{"001", "1234", "5678", "12", "62", "-73db"}));
        QTRY_COMPARE(panel.value(1, 4)->text(), QString("75"));
        QCOMPARE(panel.value(0, 5)->text(), QString("-73 db"));
        QCOMPARE(panel.value(1, 5)->text(), QString("-51 db"));
        QVERIFY(!panel.selectArea(0)->isHidden());
        QVERIFY(!panel.selectArea(1)->isHidden());
        QVERIFY(panel.selectArea(2)->isHidden());
        QTRY_VERIFY(!rig.console.monitorBar.run().isVisible());
        panel.selectArea(1)->click();
        // Choosing a neighbour locks the port to the value in its fifth column, here 75, and
        // closes the panel. The automatic button further down sends 0 in its place.
        QTRY_COMPARE(rig.lines().last(), QString("C_CLM22,75"));
        QVERIFY(panel.isHidden());

        monitor.portMenu()->mnuGetCell->trigger();
        // Read straight after the trigger, before a new answer can arrive, so it shows that the
        // earlier serving cell was cleared.
        QVERIFY(panel.value(6, 0)->text().isEmpty());
        panel.cmdAutoCell->click();
        QTRY_COMPARE(rig.lines().last(), QString("C_CLM22,0"));
        QVERIFY(panel.isHidden());
    }

    // Without an answer the serving wait of 100 ticks closes the panel; another port's answer
    // changes nothing, and a BCCH that is no number locks nothing.
    void cellViewerWithoutAnswers()
    {
        Rig rig;
        QVERIFY(rig.connect(false));
        frmSimStatus &monitor = rig.monitor();
        CellPanel &panel = *monitor.cellPanel();
        CoolProgressRun &bar = rig.console.monitorBar.run();
        monitor.cell(5)->cmdResetLimit->click();
        monitor.portMenu()->mnuGetCell->trigger();
        QTRY_COMPARE(rig.lines(), QStringList{"R_CLM21"});
        QCOMPARE(bar.timerInterval(BarMode::ShortDisplay), 100);
        // This answer is for port 6 while the panel waits for port 5. It is sent ahead of the
        // neighbour line, so once the select button appears it has already been handled and
        // ignored.
        rig.gateway.sendLine("A_CLM22,001,1234,5678,12,62,20");
        rig.gateway.sendLine("A_CLN21,001,1,2,3,ab,20");
        QTRY_VERIFY(!panel.selectArea(0)->isHidden());
        QVERIFY(panel.value(6, 0)->text().isEmpty());
        panel.selectArea(0)->click();
        QVERIFY(!panel.isHidden());
        // Calls the ticks directly, as waiting for 100 of them at 100 ms would take ten seconds.
        // The loop stops early once the timer is off.
        for (int tick = 0; tick < 100 && bar.timerEnabled(BarMode::ShortDisplay); ++tick)
            bar.tick(BarMode::ShortDisplay);
        QTRY_VERIFY(panel.isHidden());
        QVERIFY(!bar.isVisible());
        QCOMPARE(rig.lines(), QStringList{"R_CLM21"});
    }

    void cellViewerNeedsTheLink()
    {
        Rig rig;
        rig.monitor().cell(6)->cmdResetLimit->click();
        rig.monitor().portMenu()->mnuGetCell->trigger();
        QCOMPARE(rig.prompter.boxes.size(), 1);
        QCOMPARE(rig.prompter.boxes[0].text, NotConnected);
        QVERIFY(rig.monitor().cellPanel()->isHidden());
    }

    void statisticsMessage()
    {
        Rig rig;
        QVERIFY(rig.connect(false));
        frmSimStatus &monitor = rig.monitor();
        monitor.cell(6)->cmdResetLimit->click();
        monitor.portMenu()->mnuReadSt->actions().at(2)->trigger();
        QTRY_VERIFY(!monitor.messagePanel()->isHidden());
        QCOMPARE(rig.lines(), QStringList{"R_STR22,3,"});
        // The figures agree with one another: 4 of 10 calls is 40 %, and 12:34 is 754 seconds,
        // which over 4 calls is about 188, or 3 minutes 8 seconds.
        QCOMPARE(monitor.findChild<QLabel *>("lblMSG_BOX")->text(),
                 QString("Minutes of the conversation : 00012:34\r\nNumber dialed calls : 10\r\n"
                         "Number success calls : 4\r\nASR : 40 %\r\n"
                         "ACD : 03 Minutes 08 Seconds \r\nSIM ID : 123\r\n"));
        QCOMPARE(monitor.findChild<QLabel *>("lblMSG_Caption")->text(),
                 QString("Statistics for sim : 3 ,Port : 6"));
        monitor.findChild<QPushButton *>("cmdMSG_BOX")->click();
        QVERIFY(monitor.messagePanel()->isHidden());
    }

    void resetButtonsSendWithoutAsking()
    {
        Rig rig;
        QVERIFY(rig.connect(false));
        auto *button = qobject_cast<QAbstractButton *>(rig.monitor().resetButton(16));
        // click() works on a hidden button too, so the button need not be shown first. Button 16
        // carries the tag of the last pair, ports 31 and 32.
        button->click();
        QTRY_COMPARE(rig.lines(), QStringList{"C_RST83"});
        QVERIFY(rig.prompter.boxes.isEmpty());
    }
};

// Builds a test program of its own, apart from the window tests, with its own application object
// and event loop.
QTEST_MAIN(TstMonitorE2e)
#include "tst_monitor_e2e.moc"
