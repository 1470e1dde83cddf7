/*
 * Drives the time-slot page against an emulated gateway and checks both ends: the exact protocol
 * lines the gateway receives and what the grids, fields and message boxes then show. A test builds
 * its own rig, fills the emulator's tables or the page's cells, connects if it needs the link, and
 * calls the page's handlers or clicks its widgets. Reads and writes run asynchronously, so tests
 * wait for a known line and for the loading bar or write job to finish before they compare.
 * Clearing the received lines between steps matters, because many checks compare the whole list or
 * expect a prefix to occur once.
 */
#include "EmulatedTimeSlots.h"
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "GridHeaderClick.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "controls/common/CoolFlex.h"
#include "link/Console.h"
#include "link/RealTimeUpdater.h"
#include "mainwin/pages/TimeSlotPage.h"
#include "mainwin/pages/TslDragLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using Grid = TslTableSink::Grid;

namespace {

// Milliseconds for waits that cover a whole table read or write job. The waits without it use Qt
// Test's default of five seconds.
constexpr int JobTimeOut = 30000;

// The console with the time-slot page, linked to the emulated gateway over TCP or the pty.
struct Rig
{
    // Declaration order matters here: live and page are built with references to console, so
    // console has to come first and is destroyed after them.
    Console console;
    RealTimeUpdater live{console};
    TimeSlotPage page{console, live, nullptr};
    GatewayEmulator gateway;
    ScriptedPrompter prompter;

    // The scripted prompter is attached before the grids and the map are built, so message boxes
    // from then on land in prompter.boxes. The grids must exist before a test types into a cell,
    // which many do before they connect.
    Rig()
    {
        console.prompter.attach(prompter);
        page.InitTslGrids();
        page.DrawTslMap();
    }

    // Returns true only once the link reports itself connected. Tables that a test wants to find
    // by a read are set in the emulator beforehand.
    bool connect(bool pty)
    {
        if (!pty)
            return connectToEmulator(console.link, gateway);
        if (!gateway.openPty())
            return false;
        // The pty has to be open before this line, since its path is what the COM link is given.
        // The connection then completes in the event loop, which qWaitFor keeps running.
        console.link.InitCOM(gateway.ptyPath());
        console.link.FillBuffer();
        return QTest::qWaitFor([this] { return console.link.isConnected(); });
    }
    // Looks a widget up by object name and yields null when no child has that name and type.
    // Callers dereference the result directly, so a renamed widget crashes the test rather than
    // failing a check.
    template <class T> T *child(const QString &name) { return page.findChild<T *>(name); }
    QString panel() { return console.strip.run().panelText(QStringLiteral("connect")); }
    // The lines the gateway got once the write job that sends last has ended; none on a time-out.
    QStringList writtenThrough(const QString &last)
    {
        // Exactly one match is required, so lines left from an earlier write can make the wait run
        // out; clear the received lines before starting the job. The second condition waits for
        // the job to end, because the last line reaches the gateway before the page has finished
        // with its answer.
        const bool ended = QTest::qWaitFor(
            [&] { return sent(last).size() == 1 && !console.strip.run().writeJobActive(); },
            JobTimeOut);
        return ended ? gateway.receivedLines() : QStringList();
    }
    // The prefix is used as a regular expression anchored at the line start. "C_DSC255,777"
    // therefore also finds "C_DSC255,777,12", and special characters in a prefix would need
    // escaping.
    QStringList sent(const QString &prefix) const
    {
        return gateway.receivedLines().filter(QRegularExpression("^" + prefix));
    }
    void click(const QString &button) { child<QPushButton>(button)->click(); }
    // The page shown on a tab, its reads done.
    bool showTab(int tab)
    {
        // The page gets a real size and is shown before the tab changes, so that tests can click
        // on grid headers at actual positions.
        page.resize(1280, 760);
        page.show();
        page.tabs()->setCurrentIndex(tab);
        return QTest::qWaitForWindowExposed(&page) &&
               QTest::qWaitFor([this] { return !console.loadingBar.run().isVisible(); },
                               JobTimeOut);
    }
    // Collects rows 1 to rows of one column, leaving out row 0, so that several cells can be
    // compared as one list.
    static QStringList column(CoolFlex *table, int col, int rows)
    {
        QStringList texts;
        for (int r = 1; r <= rows; ++r)
            texts << table->TextMatrix(r, col);
        return texts;
    }
};

// Writes the bytes unchanged and returns the path, or an empty string if the file can't be opened
// or fully written. The QFile closes on return, so the content is on disk before the page opens
// it. The path is good only while dir lives, as QTemporaryDir removes its folder when destroyed.
QString csvFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

// Qt Test runs the private slots in declaration order and takes the rows for a test from the slot
// of the same name ending in _data. initTestCase runs once before the first test. No rig is
// shared, so the tests don't depend on each other's link or tables.
class TstTimeSlotE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }
    void portsRefreshAndWrite_data();
    void portsRefreshAndWrite();
    void prefixWriteRefillsFromTheEchoes();
    void channelsRefreshAndWrite_data();
    void channelsRefreshAndWrite();
    void accessRefreshAndWrite();
    void ignoredPrefixBlockLeavesLaterRowsInPlace();
    void keyboardTabChangeReadsTheTab();
    void tabsReadOncePerConnection();
    void nothingIsSentWhileTheLinkIsDown();
    void delaWriteAndRowButtons();
    void delaAddAndErase();
    void delaSortKeepsEveryLineForTheWrite();
    void importIsNotReadOverByTheTab_data();
    void importIsNotReadOverByTheTab();
    void delaGetDataIsNotReadOverByTheTab();
    void delaLeadingCommaIsImportedAndRefusedByTheWrite();
    void delaGetDataNamesTheSwitchRead();
};

void TstTimeSlotE2e::portsRefreshAndWrite_data()
{
    QTest::addColumn<bool>("pty");
    QTest::newRow("tcp") << false;
    QTest::newRow("pty") << true;
}

// Reads the ports tab, changes one group, writes it back and checks the order and content of the
// lines, over both transports.
void TstTimeSlotE2e::portsRefreshAndWrite()
{
    QFETCH(bool, pty);
    Rig rig;
    // This is a reference to the emulator's live tables: values set here are what the page will
    // read, and after the write the same reference shows what the gateway stored.
    EmulatedTimeSlots &tables = rig.gateway.timeSlots();
    tables.ports[6] = {"1", "07", "2"};
    tables.ports[7] = {"0", "31", "1"};
    tables.mode = "5";
    tables.waitingTime = "45";
    tables.numModMode = "1";
    tables.numModif[8] = {"2", "0044"};
    QVERIFY(rig.connect(pty));
    rig.page.cmdTslGetData_Click(0);
    // Seeing the last request is not enough, because its answer may still be on the way. The
    // hidden loading bar marks the point from which the widgets can be compared.
    QTRY_VERIFY_WITH_TIMEOUT(
        rig.sent("R_PRT84").size() == 1 && !rig.console.loadingBar.run().isVisible(), JobTimeOut);
    QCOMPARE(rig.gateway.receivedLines().first(), QStringLiteral("R_EDN"));
    // Widget names use the zero-based table index. Port 6 holds channel "07" and shows it as a
    // number, while port 7 holds "31", which is shown as RESERVED1 instead.
    QCOMPARE(rig.child<TslDragLabel>("lblTSLBch_6")->text(), QStringLiteral("B-ch #07"));
    QCOMPARE(rig.child<TslDragLabel>("lblTSLBch_7")->text(), QStringLiteral("RESERVED1"));
    QCOMPARE(rig.child<QLineEdit>("txtTSLPRF_6")->text(), QStringLiteral("2"));
    QVERIFY(!rig.child<QCheckBox>("chkTSLPort_7")->isChecked());
    QVERIFY(rig.child<QCheckBox>("chkTSLByPrefix")->isChecked());
    QCOMPARE(rig.child<QLineEdit>("txtWTP")->text(), QStringLiteral("45"));
    // Grid rows start at 1, so table entry 8 is in row 9; its second field is in column 2.
    QCOMPARE(rig.page.grid(Grid::NumModif)->TextMatrix(9, 2), QStringLiteral("0044"));

    rig.child<QLineEdit>("txtTSLPRF_6")->setText("3");
    rig.gateway.clearReceived();
    rig.page.cmdTSLWrite_PRT_Click();
    QTRY_VERIFY_WITH_TIMEOUT(rig.sent("C_RBT").size() == 1, JobTimeOut);
    const QStringList lines = rig.gateway.receivedLines();
    // The mode and waiting time come first, then the ports, and C_RBT closes the list. Port index
    // 6 goes out as C_PRT23 and index 7 as C_PRT24, index plus 17, while number modification entry
    // 8 goes out as C_EDN09, index plus 1.
    QCOMPARE(lines.size(), 52);
    QCOMPARE(lines[0], QStringLiteral("C_SEL5"));
    QCOMPARE(lines[1], QStringLiteral("C_WTP45"));
    QCOMPARE(lines[8], QStringLiteral("C_PRT23,1,07,3"));
    QCOMPARE(lines[9], QStringLiteral("C_PRT24,0,31,1"));
    QCOMPARE(lines[43], QStringLiteral("C_EDN09,2,0044"));
    QCOMPARE(tables.ports[6].group, QStringLiteral("3"));
    QVERIFY(rig.console.link.isConnected());
    QVERIFY(rig.prompter.boxes.isEmpty());
}

// Writes the whole prefix table and checks that the grid is filled again from the gateway's
// answers, then that one bad cell stops a write.
void TstTimeSlotE2e::prefixWriteRefillsFromTheEchoes()
{
    Rig rig;
    QVERIFY(rig.connect(false));
    CoolFlex *prefixes = rig.page.grid(Grid::Prefixes);
    prefixes->setTextMatrix(1, 1, "050");
    prefixes->setTextMatrix(1, 2, "1");
    // The last row is filled too, so the check covers both ends of the table. The 512 rows travel
    // in 64 lines, eight rows to a line, and row 512 belongs to C_PRF64.
    prefixes->setTextMatrix(512, 3, "31");
    rig.page.cmdTslWritePrefixes_Click();
    QTRY_VERIFY_WITH_TIMEOUT(rig.sent("C_PRF64").size() == 1, JobTimeOut);
    QCOMPARE(rig.sent("C_PRF").size(), 64);
    // An rIndex of 513 is one past the last row, which shows that the answers to all 64 blocks
    // were put back into the grid.
    QTRY_COMPARE(prefixes->rIndex, 513);
    QCOMPARE(rig.gateway.timeSlots().prefixes[0][0], QStringLiteral("050"));
    QCOMPARE(rig.gateway.timeSlots().prefixes[511][2], QStringLiteral("31"));
    QCOMPARE(prefixes->TextMatrix(512, 3), QStringLiteral("31"));
    // A refused write names the cell and sends nothing.
    prefixes->setTextMatrix(5, 1, "1,2");
    rig.gateway.clearReceived();
    rig.page.cmdTslWritePrefixes_Click();
    QCOMPARE(rig.prompter.boxes.last().text,
             QStringLiteral("ERROR: ',' and line breaks are not allowed: Prefixes, row 5"));
    // Runs the event loop briefly so that a line sent by mistake would have time to arrive;
    // without it the list could be empty just because nothing had been delivered yet.
    QTest::qWait(50);
    QVERIFY(rig.gateway.receivedLines().isEmpty());
}

void TstTimeSlotE2e::channelsRefreshAndWrite_data()
{
    portsRefreshAndWrite_data();
}

// Covers channels and clear causes in one round trip, since this tab reads and writes them
// together.
void TstTimeSlotE2e::channelsRefreshAndWrite()
{
    QFETCH(bool, pty);
    Rig rig;
    EmulatedTimeSlots &tables = rig.gateway.timeSlots();
    tables.channels[4] = {"0", "0215550199"};
    tables.channels[29] = {"1", "77"};
    tables.causes[2] = "34";
    QVERIFY(rig.connect(pty));
    rig.page.cmdTslGetData_Click(1);
    QTRY_VERIFY_WITH_TIMEOUT(
        rig.sent("R_BCH30").size() == 1 && !rig.console.loadingBar.run().isVisible(), JobTimeOut);
    QStringList reads{"R_CCC"};
    for (int n = 1; n <= 30; ++n)
        reads << QStringLiteral("R_BCH%1").arg(n, 2, 10, QChar('0'));
    // The whole list is compared without a clear after the connect, so an extra, missing or
    // reordered request fails here. The causes come first, then channels 01 to 30.
    QCOMPARE(rig.gateway.receivedLines(), reads);
    QCOMPARE(rig.child<QLineEdit>("txtTSLNumber_4")->text(), QStringLiteral("0215550199"));
    QVERIFY(!rig.child<QCheckBox>("chkTSLChannel_4")->isChecked());
    QVERIFY(rig.child<QCheckBox>("chkTSLChannel_29")->isChecked());
    QCOMPARE(rig.page.grid(Grid::ClearCause)->TextMatrix(3, 2), QStringLiteral("34"));

    rig.child<QLineEdit>("txtTSLNumber_4")->setText("0215550200");
    rig.child<QCheckBox>("chkTSLChannel_29")->setChecked(false);
    rig.gateway.clearReceived();
    rig.page.cmdTSLWrite_BCH_Click();
    const QStringList lines = rig.writtenThrough("C_RBT");
    // Thirty channel lines, one line with all the causes and the closing C_RBT make 32. Channel
    // index 4 becomes C_BCH05, and cause index 2 is the third value of C_CCC, the 34 among the
    // 41s.
    QCOMPARE(lines.size(), 32);
    QCOMPARE(lines[0], QStringLiteral("C_BCH01,1,"));
    QCOMPARE(lines[4], QStringLiteral("C_BCH05,0,0215550200"));
    QCOMPARE(lines[29], QStringLiteral("C_BCH30,0,77"));
    QCOMPARE(lines[30], QStringLiteral("C_CCC41,41,34,41,41,41,41,41,41,41,41,41,41,41,41,41"));
    QCOMPARE(tables.channels[4].number, QStringLiteral("0215550200"));
    QCOMPARE(tables.channels[29].enabled, QStringLiteral("0"));
    QCOMPARE(rig.panel(), QStringLiteral("Write data complete successful.."));
    QVERIFY(rig.prompter.boxes.isEmpty());
}

// Checks the access table, whose 1024 rows come back from a single request but are written in 128
// blocks of eight.
void TstTimeSlotE2e::accessRefreshAndWrite()
{
    Rig rig;
    EmulatedTimeSlots &tables = rig.gateway.timeSlots();
    tables.accessMode = "1";
    tables.access[9] = {"1", "0551234"};
    tables.access[1023] = {"0", "999"};
    QVERIFY(rig.connect(false));
    rig.page.cmdTslGetData_Click(3);
    CoolFlex *access = rig.page.grid(Grid::AccessE1);
    // Row 1024 is the last one filled, so its value shows that the long answer has been taken in
    // to the end.
    QTRY_COMPARE_WITH_TIMEOUT(access->TextMatrix(1024, 1), QStringLiteral("999"), JobTimeOut);
    QTRY_VERIFY(!rig.console.loadingBar.run().isVisible());
    QCOMPARE(rig.gateway.receivedLines(), QStringList{"R_ICL"});
    // The grid shows the number in column 1 and the flag in column 2, the reverse of the order in
    // the emulator's table and on the line.
    QCOMPARE(access->TextMatrix(10, 1), QStringLiteral("0551234"));
    QCOMPARE(access->TextMatrix(10, 2), QStringLiteral("1"));
    QCOMPARE(rig.child<QComboBox>("cmbTslAccessE1")->currentIndex(), 1);

    access->setTextMatrix(11, 1, "0557");
    access->setTextMatrix(11, 2, "1");
    rig.child<QComboBox>("cmbTslAccessE1")->setCurrentIndex(0);
    rig.gateway.clearReceived();
    rig.page.cmdTslWriteAccE1_Click();
    const QStringList lines = rig.writtenThrough("C_ICL128");
    // One mode line, C_ICL000, and 128 blocks make 129. Block 2 covers rows 9 to 16 as flag and
    // number pairs: row 9 is "0,", row 10 is "1,0551234", row 11 the newly typed "1,0557", and the
    // other five are empty.
    QCOMPARE(lines.size(), 129);
    QCOMPARE(lines[0], QStringLiteral("C_ICL000,0"));
    QCOMPARE(lines[2], QStringLiteral("C_ICL002,0,,1,0551234,1,0557,0,,0,,0,,0,,0,"));
    QCOMPARE(tables.accessMode, QStringLiteral("0"));
    QCOMPARE(tables.access[10][1], QStringLiteral("0557"));
    QCOMPARE(rig.panel(), QStringLiteral("Write data complete successful.."));
    // The acknowledged blocks refill the grid as they are written.
    QCOMPARE(access->TextMatrix(11, 1), QStringLiteral("0557"));
    QCOMPARE(access->TextMatrix(1024, 1), QStringLiteral("999"));
}

// A refused block skipped with "Ignore" is not fed back: the later blocks still land on their
// own rows, and the rows of the skipped block keep what was typed.
void TstTimeSlotE2e::ignoredPrefixBlockLeavesLaterRowsInPlace()
{
    Rig rig;
    rig.gateway.timeSlots().refused = {"C_PRF02"};
    QVERIFY(rig.connect(false));
    CoolFlex *prefixes = rig.page.grid(Grid::Prefixes);
    // Rows 1 to 24 get 101 to 124 and fill blocks 1 to 3, so the refused block 2, rows 9 to 16,
    // has filled neighbours on both sides. Were its rows not skipped in the refill, block 3 would
    // land eight rows too high.
    for (int r = 1; r <= 24; ++r)
        prefixes->setTextMatrix(r, 1, QStringLiteral("%1").arg(100 + r));
    rig.prompter.answer({Prompter::Ignore});
    rig.page.cmdTslWritePrefixes_Click();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.console.strip.run().writeJobActive(), JobTimeOut);
    // Ignoring the refusal doesn't end the job: all 64 blocks are still sent. The first box asks
    // about the failed block and the second lists it when the job is over.
    QCOMPARE(rig.sent("C_PRF").size(), 64);
    QCOMPARE(rig.prompter.boxes.size(), 2);
    QCOMPARE(rig.prompter.boxes[0].text,
             QStringLiteral("Error: can't write : Prefixes block: 2\r\nplease check your data."));
    QCOMPARE(rig.prompter.boxes[1].text,
             QStringLiteral("Write data not complete seccesful : \r\nPrefixes block: 2\r\n"));
    for (int r = 1; r <= 24; ++r)
        QCOMPARE(prefixes->TextMatrix(r, 1), QStringLiteral("%1").arg(100 + r));
    // Index 8 is row 9, the first of the refused block, and stays empty in the gateway. Index 16
    // is row 17, the first of the next block, and holds 100 + 17 = 117.
    QCOMPARE(rig.gateway.timeSlots().prefixes[8][0], QString());
    QCOMPARE(rig.gateway.timeSlots().prefixes[16][0], QStringLiteral("117"));
}

// Arrow keys on the tab strip open the tab as a click does, and read its table once.
void TstTimeSlotE2e::keyboardTabChangeReadsTheTab()
{
    Rig rig;
    rig.gateway.timeSlots().prefixes[0] = {"061", "1", "2"};
    QVERIFY(rig.connect(false));
    auto *tabs = rig.child<QTabBar>("tabTSLPrtBch");
    rig.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.page));
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Right);
    QCOMPARE(rig.page.frames()->currentIndex(), 1);
    // The first tab's read has to finish before the next key press, so that the two reads don't
    // overlap.
    QTRY_VERIFY_WITH_TIMEOUT(
        rig.sent("R_BCH30").size() == 1 && !rig.console.loadingBar.run().isVisible(), JobTimeOut);
    QTest::keyClick(tabs, Qt::Key_Right);
    QCOMPARE(rig.page.frames()->currentIndex(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(rig.page.grid(Grid::Prefixes)->TextMatrix(1, 1),
                              QStringLiteral("061"), JobTimeOut);
    QTRY_VERIFY(!rig.console.loadingBar.run().isVisible());
    QTest::keyClick(tabs, Qt::Key_Left);
    QCOMPARE(rig.page.frames()->currentIndex(), 1);
    QTest::keyClick(tabs, Qt::Key_Right);
    // Both tabs have been opened twice by now, yet each read request went out only once.
    QCOMPARE(rig.sent("R_PRF").size(), 1);
    QCOMPARE(rig.sent("R_CCC").size(), 1);
}

// Uses the tab handler directly to check that a table is read on the first opening only, until
// clearTimeSlotTables makes the page forget that it was read.
void TstTimeSlotE2e::tabsReadOncePerConnection()
{
    Rig rig;
    rig.gateway.timeSlots().prefixes[8] = {"077", "4", "5"};
    // The first field decides the table: 255 puts a line in the unlimited grid, while 30 goes to
    // the limited one and appears in its column 4. Each line lands in row 1 of its own grid.
    rig.gateway.timeSlots().dela = {{"30", "0123", "45"}, {"255", "777", "12"}};
    QVERIFY(rig.connect(false));
    rig.page.tabTSLPrtBch_Click(2);
    QTRY_COMPARE_WITH_TIMEOUT(rig.page.grid(Grid::Prefixes)->TextMatrix(9, 1),
                              QStringLiteral("077"), JobTimeOut);
    QTRY_VERIFY(!rig.console.loadingBar.run().isVisible());
    rig.page.tabTSLPrtBch_Click(0);
    rig.page.tabTSLPrtBch_Click(2);
    QCOMPARE(rig.sent("R_PRF").size(), 1);
    rig.page.tabTSLPrtBch_Click(4);
    QTRY_COMPARE_WITH_TIMEOUT(rig.page.grid(Grid::DelaUnlimited)->TextMatrix(1, 2),
                              QStringLiteral("777"), JobTimeOut);
    QCOMPARE(rig.page.grid(Grid::DelaLimited)->TextMatrix(1, 4), QStringLiteral("30"));
    // The reset at the next connect reads the tables again.
    rig.page.clearTimeSlotTables();
    QTRY_VERIFY(!rig.console.loadingBar.run().isVisible());
    rig.page.tabTSLPrtBch_Click(2);
    QTRY_COMPARE(rig.sent("R_PRF").size(), 2);
}

void TstTimeSlotE2e::nothingIsSentWhileTheLinkIsDown()
{
    Rig rig;
    rig.page.grid(Grid::Prefixes)->setTextMatrix(1, 1, "050");
    // A Yes is ready in case the erase asks for confirmation. The checks below then show that the
    // link is tested first, since a question would add a box with another text.
    rig.prompter.answer({Prompter::Yes});
    // The loop variable is a member function pointer deduced from the whole list, so handlers
    // added here must have the same signature as the others.
    for (auto action :
         {&TimeSlotPage::cmdTSLWrite_PRT_Click, &TimeSlotPage::cmdTSLWrite_BCH_Click,
          &TimeSlotPage::cmdTslWritePrefixes_Click, &TimeSlotPage::cmdTslPrfEraseAll_Click,
          &TimeSlotPage::cmdTslWriteAccE1_Click})
        (rig.page.*action)();
    rig.page.cmdTslGetData_Click(2);
    rig.page.tabTSLPrtBch_Click(3);
    // Seven calls give six boxes, so one of them gives way without a message.
    QCOMPARE(rig.prompter.boxes.size(), 6);
    for (const ScriptedPrompter::Box &box : rig.prompter.boxes)
        QCOMPARE(box.text, QStringLiteral("the gateway not connected, you must to connect first."));
    QCOMPARE(rig.page.grid(Grid::Prefixes)->TextMatrix(1, 1), QStringLiteral("050"));
    QVERIFY(rig.page.grid(Grid::Prefixes)->Tag().isEmpty());
}

// Covers the unlimited DELA grid: the full write, then the buttons in columns 4 and 5 of a row,
// with their refusals.
void TstTimeSlotE2e::delaWriteAndRowButtons()
{
    Rig rig;
    CoolFlex *unlimited = rig.page.grid(Grid::DelaUnlimited);
    for (int r = 1; r <= 3; ++r) {
        unlimited->setTextMatrix(r, 2, QStringLiteral("n%1").arg(r));
        unlimited->setTextMatrix(r, 3, QStringLiteral("e%1").arg(r));
    }
    // With the link down a delete removes nothing.
    rig.page.ucDELA_CellButtonClick(2, 4, 0);
    QCOMPARE(unlimited->TextMatrix(2, 2), QStringLiteral("n2"));
    QVERIFY(rig.connect(false));
    rig.page.findChild<QLineEdit *>("txtDELA_function")->setText("12");
    rig.page.cmdWriteDela_Click();
    QTRY_VERIFY_WITH_TIMEOUT(rig.sent("C_DSC255,n3").size() == 1, JobTimeOut);
    // The function value goes out first, then one line per numbered row from the top, with 255 in
    // front as the mark of an unlimited line.
    QCOMPARE(rig.gateway.receivedLines(),
             QStringList({"C_DST1,12", "C_DSC255,n1,e1", "C_DSC255,n2,e2", "C_DSC255,n3,e3"}));
    QTRY_VERIFY(!rig.console.strip.run().writeJobActive());
    rig.gateway.clearReceived();
    rig.page.ucDELA_CellButtonClick(2, 4, 0);
    // Deleting row 2 moves the line below it up, so n3 is now in row 2 and row 3 is empty. The
    // gateway is told only the number that was removed.
    QCOMPARE(unlimited->TextMatrix(2, 2), QStringLiteral("n3"));
    QCOMPARE(unlimited->TextMatrix(3, 2), QString());
    QTRY_COMPARE(rig.gateway.receivedLines(), QStringList{"C_DCC n2"}.replaceInStrings(" ", ""));
    QTRY_VERIFY(!rig.console.strip.run().writeJobActive());
    unlimited->setTextMatrix(2, 3, QString());
    rig.page.ucDELA_CellButtonClick(2, 5, 0);
    QCOMPARE(rig.prompter.boxes.last().text, QStringLiteral("the extention number is empty."));
    rig.page.ucDELA_CellButtonClick(7, 4, 0);
    QCOMPARE(rig.prompter.boxes.last().text, QStringLiteral("the IN/OUT number is empty."));
    // Still one line, the delete from before: neither the missing extension nor the empty row 7
    // led to anything being sent.
    QCOMPARE(rig.gateway.receivedLines().size(), 1);
}

// Follows the add fields through a new number, a known number and a bad extension, and the erase
// buttons with and without a link.
void TstTimeSlotE2e::delaAddAndErase()
{
    Rig rig;
    rig.page.grid(Grid::DelaLimited)->setTextMatrix(1, 2, "5");
    rig.page.cmdDELA_clearLimit_Click(2);
    QCOMPARE(rig.prompter.boxes.size(), 1); // refused before the question
    QCOMPARE(rig.prompter.boxes[0].text,
             QStringLiteral("the gateway not connected, you must to connect first."));
    QCOMPARE(rig.page.grid(Grid::DelaLimited)->TextMatrix(1, 2), QStringLiteral("5"));
    QVERIFY(rig.connect(false));
    CoolFlex *unlimited = rig.page.grid(Grid::DelaUnlimited);
    unlimited->setTextMatrix(1, 2, "777");
    unlimited->setTextMatrix(1, 3, "12");
    auto *number = rig.page.findChild<QLineEdit *>("txtDelaAdd_0");
    auto *extension = rig.page.findChild<QLineEdit *>("txtDelaAdd_1");
    number->setText("888");
    extension->setText("13");
    rig.page.cmdDelaAdd_Click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.gateway.receivedLines(), QStringList{"C_DSC255,888,13"},
                              JobTimeOut);
    // Row 1 is taken by 777, so the new number goes into the next free row.
    QCOMPARE(unlimited->TextMatrix(2, 2), QStringLiteral("888"));
    QTRY_VERIFY(!rig.console.strip.run().writeJobActive());
    // An existing number asks before it is updated.
    number->setText("777");
    // Drops leftover answers first, so that the Yes queued next is the one given to the update
    // question.
    rig.prompter.answers.clear();
    rig.prompter.answer({Prompter::Yes});
    rig.page.cmdDelaAdd_Click();
    QCOMPARE(
        rig.prompter.boxes.last().text,
        QStringLiteral("the number existing in the table, are you want to update this number?"));
    QTRY_COMPARE(rig.sent("C_DSC255,777").size(), 1);
    // The update changes the extension in the row that already holds 777, from 12 to 13, and the
    // empty row 3 shows that no second line was added.
    QCOMPARE(unlimited->TextMatrix(1, 3), QStringLiteral("13"));
    QCOMPARE(unlimited->TextMatrix(3, 2), QString());
    QTRY_VERIFY(!rig.console.strip.run().writeJobActive());
    extension->setText("1,3");
    number->setText("999");
    rig.page.cmdDelaAdd_Click();
    QCOMPARE(rig.prompter.boxes.last().text,
             QStringLiteral("ERROR: ',' and line breaks are not allowed: OUT/IN number, row 1"));
    rig.prompter.answer({Prompter::Yes});
    rig.page.cmdDELA_clearLimit_Click(1);
    QTRY_COMPARE(rig.sent("C_DUC").size(), 1);
    QCOMPARE(unlimited->TextMatrix(1, 2), QString());
    QVERIFY(rig.gateway.timeSlots().dela.isEmpty());
}

// A header sort keeps the lines with a number packed from row 1, so the write, the delete and the
// add find every one of them; rows without a number stay below in their order.
void TstTimeSlotE2e::delaSortKeepsEveryLineForTheWrite()
{
    Rig rig;
    rig.gateway.timeSlots().dela = {{"255", "777", "12"}, {"255", "555", "13"}};
    QVERIFY(rig.connect(false));
    QVERIFY(rig.showTab(4));
    CoolFlex *unlimited = rig.page.grid(Grid::DelaUnlimited);
    QCOMPARE(unlimited->TextMatrix(2, 2), QStringLiteral("555"));
    // Rows 3 and 4 both count as rows without a number: one has an empty cell, the other only
    // spaces. A plain text sort would place them above 555 and 777.
    unlimited->setTextMatrix(3, 3, "99"); // an extension typed without its number
    unlimited->setTextMatrix(4, 2, "  ");
    unlimited->setTextMatrix(4, 3, "x");
    clickGridHeader(unlimited, 2);
    QCOMPARE(Rig::column(unlimited, 2, 5), QStringList({"555", "777", "", "  ", ""}));
    QCOMPARE(Rig::column(unlimited, 3, 5), QStringList({"13", "12", "99", "x", ""}));
    rig.gateway.clearReceived();
    rig.click("cmdWriteDela");
    // After the sort 777 is in row 2 and so goes out last, which makes it the line to wait for.
    // Rows 3 and 4 send nothing.
    QCOMPARE(rig.writtenThrough("C_DSC255,777"),
             QStringList({"C_DST1,0", "C_DSC255,555,13", "C_DSC255,777,12"}));
    QCOMPARE(rig.panel(), QStringLiteral("Write data complete successful.."));
    rig.gateway.clearReceived();
    rig.page.ucDELA_CellButtonClick(1, 4, 0);
    QCOMPARE(rig.writtenThrough("C_DCC555"), QStringList{"C_DCC555"});
    // Only the numbered lines close up after the delete. The rows without a number stay in rows 3
    // and 4, which leaves row 2 free for the add that follows.
    QCOMPARE(Rig::column(unlimited, 2, 4), QStringList({"777", "", "", "  "}));
    rig.child<QLineEdit>("txtDelaAdd_0")->setText("888");
    rig.child<QLineEdit>("txtDelaAdd_1")->setText("14");
    rig.gateway.clearReceived();
    rig.click("cmdDelaAdd");
    QCOMPARE(rig.writtenThrough("C_DSC255,888"), QStringList{"C_DSC255,888,14"});
    QCOMPARE(Rig::column(unlimited, 2, 4), QStringList({"777", "888", "", "  "}));
    QCOMPARE(Rig::column(unlimited, 3, 4), QStringList({"12", "14", "99", "x"}));
    QVERIFY(rig.prompter.boxes.isEmpty());
}

void TstTimeSlotE2e::importIsNotReadOverByTheTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("importIndex");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("read");
    // The grid travels as an int because QFETCH needs a type known to Qt's meta-type system.
    // Import button numbers differ from tab numbers: button 0 belongs to tab 2 and button 2 to tab
    // 3.
    QTest::newRow("prefixes") << 2 << 0 << int(Grid::Prefixes) << "R_PRF";
    QTest::newRow("access to E1") << 3 << 2 << int(Grid::AccessE1) << "R_ICL";
}

// An imported table waits for "Write Data": opening its tab again reads nothing over it.
void TstTimeSlotE2e::importIsNotReadOverByTheTab()
{
    QFETCH(int, tab);
    QFETCH(int, importIndex);
    QFETCH(int, grid);
    QFETCH(QString, read);
    Rig rig;
    // Both tables start with 999 where the file has 555, so a second read over the import would
    // show at once in the first cell.
    rig.gateway.timeSlots().prefixes[0] = {"999", "1", "2"};
    rig.gateway.timeSlots().access[0] = {"1", "999"};
    QVERIFY(rig.connect(false));
    QVERIFY(rig.showTab(tab));
    CoolFlex *table = rig.page.grid(Grid(grid));
    QCOMPARE(table->TextMatrix(1, 1), QStringLiteral("999"));
    QTemporaryDir dir;
    const QString path = csvFile(dir, "555,1,2,\r\n");
    // Stands in for the file dialog and ignores its argument. It holds path by reference, so the
    // page may call it only while path is in scope.
    rig.page.chooseCsvFile = [&path](bool) { return path; };
    rig.click(QStringLiteral("cmdTslImport_%1").arg(importIndex));
    QCOMPARE(table->TextMatrix(1, 1), QStringLiteral("555"));
    rig.page.tabs()->setCurrentIndex(0);
    rig.page.tabs()->setCurrentIndex(tab);
    QVERIFY(!rig.console.loadingBar.run().isVisible());
    // The single request is the one made by showTab before the import.
    QCOMPARE(rig.sent(read).size(), 1);
    QCOMPARE(table->TextMatrix(1, 1), QStringLiteral("555"));
    QVERIFY(rig.prompter.boxes.isEmpty());
}

// "Get Data" reads the DELA tables again, and the tab then keeps what the operator types.
void TstTimeSlotE2e::delaGetDataIsNotReadOverByTheTab()
{
    Rig rig;
    rig.gateway.timeSlots().dela = {{"255", "777", "12"}};
    QVERIFY(rig.connect(false));
    QVERIFY(rig.showTab(4));
    CoolFlex *unlimited = rig.page.grid(Grid::DelaUnlimited);
    QCOMPARE(unlimited->TextMatrix(1, 3), QStringLiteral("12"));
    rig.click("cmdDELA");
    QTRY_VERIFY_WITH_TIMEOUT(!rig.console.loadingBar.run().isVisible(), JobTimeOut);
    // One read came from opening the tab and one from the button; the count must stay at two when
    // the tab is opened again below.
    QCOMPARE(rig.sent("R_DAC").size(), 2);
    QCOMPARE(unlimited->TextMatrix(1, 3), QStringLiteral("12"));
    unlimited->setTextMatrix(1, 3, "55");
    rig.page.tabs()->setCurrentIndex(0);
    rig.page.tabs()->setCurrentIndex(4);
    QVERIFY(!rig.console.loadingBar.run().isVisible());
    QCOMPARE(rig.sent("R_DAC").size(), 2);
    QCOMPARE(unlimited->TextMatrix(1, 3), QStringLiteral("55"));
}

// A file line that begins with a comma keeps it in front of its number, the lines after it are
// imported, and the write refuses that line before it sends anything.
void TstTimeSlotE2e::delaLeadingCommaIsImportedAndRefusedByTheWrite()
{
    Rig rig;
    QTemporaryDir dir;
    // The number is empty in front of the first comma, so the import takes ",555" as the number
    // and 1 as the extension instead of shifting the fields. The import runs before the link is
    // up, as it needs only the file.
    const QString path = csvFile(dir, ",555,1,\r\n666,2,\r\n");
    rig.page.chooseCsvFile = [&path](bool) { return path; };
    rig.click("cmdDelaImport_0");
    CoolFlex *unlimited = rig.page.grid(Grid::DelaUnlimited);
    QCOMPARE(Rig::column(unlimited, 2, 3), QStringList({",555", "666", ""}));
    QCOMPARE(Rig::column(unlimited, 3, 3), QStringList({"1", "2", ""}));
    QVERIFY(rig.prompter.boxes.isEmpty());
    QVERIFY(rig.connect(false));
    rig.click("cmdWriteDela");
    QCOMPARE(rig.prompter.boxes.size(), 1);
    QCOMPARE(
        rig.prompter.boxes[0].text,
        QStringLiteral("ERROR: ',' and line breaks are not allowed: Unlimited DELA Calls, row 1"));
    QCOMPARE(rig.prompter.boxes[0].title, QStringLiteral("info"));
    QVERIFY(!rig.console.strip.run().writeJobActive());
}

// While the gateway keeps the switch read waiting, the loading bar names it.
void TstTimeSlotE2e::delaGetDataNamesTheSwitchRead()
{
    Rig rig;
    // The unanswered request holds the read at this step, so the text stays on the bar long enough
    // to be seen. The R_DAC request has already gone out by then.
    rig.gateway.timeSlots().silent = {"R_DST"};
    QVERIFY(rig.connect(false));
    rig.click("cmdDELA");
    QTRY_COMPARE_WITH_TIMEOUT(rig.console.loadingBar.run().text(),
                              QStringLiteral("Loading Direct extension line"), JobTimeOut);
    QCOMPARE(rig.sent("R_DAC").size(), 1);
}

// Supplies main, which runs the slots of this class. The moc include has to come after the class,
// because a Q_OBJECT class defined in a .cpp file gets its meta-object code from there.
QTEST_MAIN(TstTimeSlotE2e)
#include "tst_timeslot_e2e.moc"
