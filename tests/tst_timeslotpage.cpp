/*
 * Runs the time-slot page against a real console and checks what the operator sees and does there.
 * Answer lines go through the parser and reach the widgets either as table writes or by way of the
 * live updater, while other tests fill the gateway record or call the page's click handlers
 * directly. Message boxes are caught by a scripted prompter, and file dialogs are replaced by a
 * function that returns a path. Each test gets a new console, updater and page, with the grids and
 * the port map set up before the first check.
 */
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "controls/common/CoolFlex.h"
#include "link/AnswerParser.h"
#include "link/Console.h"
#include "link/RealTimeUpdater.h"
#include "mainwin/pages/TimeSlotPage.h"
#include "mainwin/pages/TslDragLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using Grid = TslTableSink::Grid;

namespace {} // namespace

class TstTimeSlotPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gridsAreSetUpOnce();
    void answersReachTheTables();
    void liveUpdatesReachThePortAndChannelRows();
    void fillShowsTheRecord();
    void mapRowsAlternateAndAreSeparated();
    void slotsMoveOnlyOntoFreeSlots();
    void groupSetter_data();
    void groupSetter();
    void duplicateNumberNotice();
    void resetBlanksTheTables();
    void tableFilesRoundTrip_data();
    void tableFilesRoundTrip();
    void damagedFileKeepsTheRowsBeforeIt();
    void unreadableFileLeavesTheTable_data();
    void unreadableFileLeavesTheTable();
    void delaFiles();
    void screenshotsOfTheFiveTabs();

private:
    // Finds a control by its object name. The result is null if the type or the name does not
    // match, and the tests use it unchecked, so a renamed control must be renamed here too.
    template <class T> T *child(const QString &name) const { return page->findChild<T *>(name); }
    void feed(const QString &line) { console->parser().AnalyzeCmd(line, false); }

    std::unique_ptr<Console> console;
    std::unique_ptr<RealTimeUpdater> live;
    std::unique_ptr<TimeSlotPage> page;
    ScriptedPrompter prompter;
};

// The page is given references to the console and the updater, so both are made first. The grids
// and the map rows are set up here because the tests read them straight away.
void TstTimeSlotPage::init()
{
    freshProgramFolder();
    console = std::make_unique<Console>();
    live = std::make_unique<RealTimeUpdater>(*console);
    page = std::make_unique<TimeSlotPage>(*console, *live, nullptr);
    page->InitTslGrids();
    page->DrawTslMap();
    prompter.boxes.clear();
    console->prompter.attach(prompter);
}

// Takes things down in the reverse order of init(), so the page never outlives the console and
// updater it was given. The prompter is a plain member and still exists when the console goes.
void TstTimeSlotPage::cleanup()
{
    page.reset();
    live.reset();
    console.reset();
}

void TstTimeSlotPage::gridsAreSetUpOnce()
{
    // QSize puts the width first, so these pairs are {columns, rows}, and both counts include the
    // heading row and column.
    const QList<QPair<Grid, QSize>> shapes = {
        {Grid::NumModif, {3, 17}},     {Grid::Prefixes, {4, 513}},
        {Grid::ClearCause, {3, 17}},   {Grid::AccessE1, {3, 1025}},
        {Grid::DelaLimited, {5, 513}}, {Grid::DelaUnlimited, {6, 513}}};
    for (const auto &[which, shape] : shapes) {
        CoolFlex *table = page->grid(which);
        QCOMPARE(table->Cols(), shape.width());
        QCOMPARE(table->Rows(), shape.height());
        // Column 0 holds the row's own number, so the last row of a 513-row table shows 512.
        QCOMPARE(table->TextMatrix(shape.height() - 1, 0), QString::number(shape.height() - 1));
    }
    CoolFlex *causes = page->grid(Grid::ClearCause);
    QCOMPARE(causes->TextMatrix(1, 1), QStringLiteral("Disabled B-channel"));
    QCOMPARE(causes->TextMatrix(12, 1),
             QStringLiteral("Incoming GSM call not allowed, or CLI not in list"));
    QCOMPARE(causes->TextMatrix(16, 1), QStringLiteral("Reserved"));
    QCOMPARE(causes->EditTextLenght(), 3);
    QCOMPARE(page->grid(Grid::AccessE1)->EditTextLenght(), 14);
    QCOMPARE(page->grid(Grid::DelaUnlimited)->EditTextLenght(), 50);
    QCOMPARE(page->grid(Grid::Prefixes)->TextMatrix(0, 2), QStringLiteral("Priority group 1"));
    QCOMPARE(page->grid(Grid::DelaUnlimited)->TextMatrix(0, 3), QStringLiteral("Extention Number"));
    QCOMPARE(page->grid(Grid::DelaUnlimited)->model()->picture(1, 4),
             CoolFlexModel::Picture::DeleteReleased);
    QVERIFY(page->grid(Grid::DelaLimited)->HideCol(1));
    QVERIFY(page->grid(Grid::DelaUnlimited)->HideCol(1));
    QVERIFY(!page->grid(Grid::DelaLimited)->EditEnable());
    // Only the "Cause" column is typed into.
    causes->setRow(3);
    causes->setCol(1);
    QVERIFY(!causes->EditEnable());
    causes->setCol(2);
    QVERIFY(causes->EditEnable());
    QCOMPARE(page->frames()->currentIndex(), 0);
    QCOMPARE(page->tabs()->count(), 5);
    QCOMPARE(page->tabs()->tabText(4), QStringLiteral("DELA"));
    // The groups run from 0 to 31, which makes a list index equal to its group number;
    // groupSetter() relies on that.
    QCOMPARE(child<QComboBox>("cmbTSLGRP")->count(), 32);
    QCOMPARE(child<QComboBox>("cmbTSLGRP")->itemText(31), QStringLiteral("31"));
    // The page is not shown in this test, so isVisible() would be false for both boxes. isHidden()
    // tells whether a box itself was hidden.
    QVERIFY(child<QLineEdit>("txtTSLNumber_31")->isHidden());
    QVERIFY(!child<QLineEdit>("txtTSLNumber_29")->isHidden());
    // Control names count from 0 and the captions from 1.
    QCOMPARE(child<QLabel>("lblTSLPort_31")->text(), QStringLiteral("Port #32"));
}

void TstTimeSlotPage::answersReachTheTables()
{
    // Block 2 covers rows 9 to 16, so the numbers 050 to 057 land there and row 1 stays empty.
    QString block = QStringLiteral("A_PRF02");
    for (int j = 0; j < 8; ++j)
        block += QStringLiteral(",05%1,1,2").arg(j);
    feed(block);
    CoolFlex *prefixes = page->grid(Grid::Prefixes);
    QCOMPARE(prefixes->TextMatrix(9, 1), QStringLiteral("050"));
    QCOMPARE(prefixes->TextMatrix(16, 3), QStringLiteral("2"));
    QCOMPARE(prefixes->TextMatrix(1, 1), QString());
    feed("A_EDN00,1");
    QCOMPARE(child<QComboBox>("cmbTslNumMod")->currentText(), QStringLiteral("Enable"));
    feed("A_EDN05,2");
    QCOMPARE(page->grid(Grid::NumModif)->TextMatrix(5, 1), QStringLiteral("2"));
    feed("A_DST1,07");
    // "Enable" is entry 0 in this list but entry 1 in the number modification list, so the same
    // switch value 1 leads to different indexes.
    QCOMPARE(child<QComboBox>("cmbDELA_enable")->currentText(), QStringLiteral("Enable"));
    QCOMPARE(child<QLineEdit>("txtDELA_function")->text(), QStringLiteral("7"));
    feed("A_WTP30");
    QCOMPARE(child<QLineEdit>("txtWTP")->text(), QStringLiteral("30"));
    feed("A_DAC30,0123,45");
    QCOMPARE(page->grid(Grid::DelaLimited)->TextMatrix(1, 4), QStringLiteral("30"));
    feed("A_ICL000,2");
    // The list has no entry for 2, so the answer leaves it where it was.
    QCOMPARE(child<QComboBox>("cmbTslAccessE1")->currentIndex(), 0);
    // A row counter left at 0 never writes over the headers.
    page->grid(Grid::DelaUnlimited)->rIndex = 0;
    feed("A_DAC255,1,2");
    QCOMPARE(page->grid(Grid::DelaUnlimited)->TextMatrix(0, 2), QStringLiteral("OUT/IN number"));
}

// The numbers in the lines count from 1 and the control names from 0: port key 11 reaches the
// controls ending in _0, and channel 05 those ending in _4.
void TstTimeSlotPage::liveUpdatesReachThePortAndChannelRows()
{
    feed("A_PRT11,3,05,2");
    // An enabled field of 3 ticks the box just as 1 does.
    QVERIFY(child<QCheckBox>("chkTSLPort_0")->isChecked());
    QCOMPARE(child<TslDragLabel>("lblTSLBch_0")->text(), QStringLiteral("B-ch #05"));
    QCOMPARE(child<TslDragLabel>("lblTSLBch_0")->tag(), QStringLiteral("05"));
    QCOMPARE(child<QLineEdit>("txtTSLPRF_0")->text(), QStringLiteral("2"));
    feed("A_BCH05,1,0123");
    QVERIFY(child<QCheckBox>("chkTSLChannel_4")->isChecked());
    QCOMPARE(child<QLineEdit>("txtTSLNumber_4")->text(), QStringLiteral("0123"));
    feed("A_SEL5");
    // Mode 5 stands for allocation by prefix together with option 1, and while it is set option 0
    // cannot be chosen.
    QVERIFY(child<QCheckBox>("chkTSLByPrefix")->isChecked());
    QVERIFY(child<QRadioButton>("optTSLMode_1")->isChecked());
    QVERIFY(!child<QRadioButton>("optTSLMode_0")->isEnabled());
}

void TstTimeSlotPage::fillShowsTheRecord()
{
    GatewayData &gw = console->data.Gateway;
    // The two arguments combine as in the port keys: (2, 3) is port 7, whose controls end in _6.
    // Channels 31 and 32 are included because they are shown as reserved and not as a number.
    gw.tslPort(1, 1) = {QStringLiteral("1"), QStringLiteral("31"), QStringLiteral("3")};
    gw.tslPort(1, 2) = {QStringLiteral("0"), QStringLiteral("32"), QString()};
    gw.tslPort(2, 3) = {QStringLiteral("3"), QStringLiteral("07"), QString()};
    gw.tslBch(7) = {QStringLiteral("1"), QStringLiteral("555")};
    gw.AllocMode = QStringLiteral("6");
    // Put in the stock before the fill, to show that filling the page empties the stock instead of
    // leaving an old channel there.
    child<TslDragLabel>("lblTSLStock_3")->take("B-ch #09", "09");
    page->FillTslTab();
    QCOMPARE(child<TslDragLabel>("lblTSLBch_0")->text(), QStringLiteral("RESERVED1"));
    QCOMPARE(child<TslDragLabel>("lblTSLBch_1")->text(), QStringLiteral("RESERVED2"));
    QCOMPARE(child<TslDragLabel>("lblTSLBch_6")->text(), QStringLiteral("B-ch #07"));
    QCOMPARE(child<TslDragLabel>("lblTSLBch_6")->tag(), QStringLiteral("07"));
    // A port without a record still gets the caption, with no number after it.
    QCOMPARE(child<TslDragLabel>("lblTSLBch_9")->text(), QStringLiteral("B-ch #"));
    QVERIFY(child<QCheckBox>("chkTSLPort_6")->isChecked());
    QVERIFY(!child<QCheckBox>("chkTSLPort_1")->isChecked());
    QCOMPARE(child<TslDragLabel>("lblTSLStock_3")->text(), QString());
    QCOMPARE(child<QLineEdit>("txtTSLNumber_6")->text(), QStringLiteral("555"));
    QVERIFY(child<QCheckBox>("chkTSLByPrefix")->isChecked());
    QVERIFY(child<QRadioButton>("optTSLMode_2")->isChecked());
    // A mode of 3 leaves the mode controls as they are.
    gw.AllocMode = QStringLiteral("3");
    page->FillTslTab();
    QVERIFY(child<QRadioButton>("optTSLMode_2")->isChecked());
    // An empty mode is not ignored as 3 is: it goes back to option 0 without the prefix tick.
    gw.AllocMode.clear();
    page->FillTslTab();
    QVERIFY(child<QRadioButton>("optTSLMode_0")->isChecked());
    QVERIFY(!child<QCheckBox>("chkTSLByPrefix")->isChecked());
}

// The prefix-group boxes alternate their two colours, each tagged "1" or "2" by the colour it
// took, in both halves; a grey line lies across the top of every port row, behind its controls.
void TstTimeSlotPage::mapRowsAlternateAndAreSeparated()
{
    // The page has to be on screen first, since the line's visibility and the positions compared
    // below depend on a finished layout.
    page->resize(1280, 800);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    for (int i = 0; i < TimeSlotPage::Rows; ++i) {
        auto *box = child<QLineEdit>(QStringLiteral("txtTSLPRF_%1").arg(i));
        const bool first = i % 2 == 0;
        // The tag has to agree with the colour, so both are checked from the same odd or even
        // test.
        QCOMPARE(box->property("Tag").toString(),
                 first ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(box->palette().color(QPalette::Base),
                 first ? QColor(244, 243, 248) : QColor(234, 233, 242));
        auto *line = child<QFrame>(QStringLiteral("shpLine_%1").arg(i));
        auto *port = child<QLabel>(QStringLiteral("lblTSLPort_%1").arg(i));
        QVERIFY(line->isVisible());
        QCOMPARE(line->height(), 1);
        QCOMPARE(line->y(), port->y());
        QCOMPARE(line->x(), port->x());
        QVERIFY(line->geometry().right() >= box->geometry().right());
        // Qt lists the children of a widget from the bottom of the stack to the top, so a lower
        // index means further behind. A port label with another parent would give -1 and fail the
        // check too.
        const QObjectList stack = line->parent()->children();
        QVERIFY(stack.indexOf(line) < stack.indexOf(port));
    }
    // The second half starts at row 16, beside row 0 and at the same height.
    QCOMPARE(child<QFrame>("shpLine_16")->y(), child<QFrame>("shpLine_0")->y());
}

// A move takes the text and tag along and empties the source, so a channel is never in two places.
// It is ignored if the target is taken or the source is empty, and both labels then keep what they
// had.
void TstTimeSlotPage::slotsMoveOnlyOntoFreeSlots()
{
    auto *port1 = child<TslDragLabel>("lblTSLBch_0");
    auto *port2 = child<TslDragLabel>("lblTSLBch_1");
    auto *stock = child<TslDragLabel>("lblTSLStock_4");
    port1->take("B-ch #01", "01");
    port2->take("B-ch #02", "02");
    page->MoveToBchLabel(1, port1); // occupied target
    QCOMPARE(port2->tag(), QStringLiteral("02"));
    QCOMPARE(port1->text(), QStringLiteral("B-ch #01"));
    page->MoveToStockLabel(4, port1);
    QCOMPARE(stock->text(), QStringLiteral("B-ch #01"));
    QCOMPARE(stock->tag(), QStringLiteral("01"));
    QCOMPARE(port1->text(), QString());
    QCOMPARE(port1->tag(), QString());
    page->MoveToBchLabel(0, child<TslDragLabel>("lblTSLStock_5")); // empty source
    QCOMPARE(port1->text(), QString());
    // Works because the move to the stock freed port 1, and it shows that a channel can come back
    // the same way.
    page->MoveToBchLabel(0, stock);
    QCOMPARE(port1->tag(), QStringLiteral("01"));
    QCOMPARE(stock->text(), QString());
}

// The list is read from left to right, and ports set before a bad entry keep their group. A word,
// port 0 or a port past 32 ends the reading, while a reversed range is merely empty: "5-2,7" still
// sets port 7, but "3,40,5" never gets to 5.
void TstTimeSlotPage::groupSetter_data()
{
    QTest::addColumn<QString>("ports");
    QTest::addColumn<int>("group");
    QTest::addColumn<QList<int>>("set");
    QTest::newRow("range and port") << "1-3,7" << 5 << QList<int>{1, 2, 3, 7};
    QTest::newRow("stops at a word") << "2,x,4" << 5 << QList<int>{2};
    QTest::newRow("reversed range") << "5-2" << 5 << QList<int>{};
    QTest::newRow("no group chosen") << "1,2" << -1 << QList<int>{};
    // Group 0 is a real group and must be written as "0"; it is -1, with nothing chosen in the
    // list, that sets no port.
    QTest::newRow("past the last port") << "31-40" << 0 << QList<int>{31, 32};
    QTest::newRow("stops at a port past the last") << "3,40,5" << 5 << QList<int>{3};
    QTest::newRow("stops inside a range") << "30-40,5" << 5 << QList<int>{30, 31, 32};
    QTest::newRow("stops at port 0") << "0-2,5" << 5 << QList<int>{};
    QTest::newRow("stops at a range end that is no number") << "1,3-x,5" << 5 << QList<int>{1};
    QTest::newRow("goes on after a reversed range") << "5-2,7" << 5 << QList<int>{7};
}

void TstTimeSlotPage::groupSetter()
{
    QFETCH(QString, ports);
    QFETCH(int, group);
    QFETCH(QList<int>, set);
    auto *box = child<QLineEdit>("txtTSLGRPCol");
    QCOMPARE(box->text(), TimeSlotPage::GroupExample);
    // The first click clears the example text. The second must leave alone what the operator has
    // typed.
    page->txtTSLGRPCol_Click();
    QCOMPARE(box->text(), QString());
    box->setText(ports);
    page->txtTSLGRPCol_Click();
    QCOMPARE(box->text(), ports);
    child<QComboBox>("cmbTSLGRP")->setCurrentIndex(group);
    page->txtTSLGRPSet_Click();
    // Checks all 32 boxes, so a group written to a port outside the list fails as well.
    for (int port = 1; port <= TimeSlotPage::Rows; ++port) {
        const QString text = child<QLineEdit>(QStringLiteral("txtTSLPRF_%1").arg(port - 1))->text();
        QCOMPARE(text, set.contains(port) ? QString::number(group) : QString());
    }
}

// The count includes the box being checked: three boxes hold 0551, so the notice says 3. An empty
// box and a number that occurs once bring no notice, and the box count stays at 1.
void TstTimeSlotPage::duplicateNumberNotice()
{
    for (int i : {1, 4, 9})
        child<QLineEdit>(QStringLiteral("txtTSLNumber_%1").arg(i))->setText("0551");
    page->CheckBchDuplicate(4);
    QCOMPARE(prompter.boxes.size(), 1);
    QCOMPARE(prompter.boxes[0].text, QStringLiteral("    This number appear  3  times       "));
    QCOMPARE(prompter.boxes[0].title, QStringLiteral("info"));
    page->CheckBchDuplicate(0); // empty
    child<QLineEdit>("txtTSLNumber_2")->setText("77");
    page->CheckBchDuplicate(2);
    QCOMPARE(prompter.boxes.size(), 1);
}

// A reset empties the typed cells and the tags and puts the row counter back to 1. The row numbers
// in column 0 and the cause names are part of the grid's setup and have to survive it.
void TstTimeSlotPage::resetBlanksTheTables()
{
    CoolFlex *prefixes = page->grid(Grid::Prefixes);
    prefixes->setTextMatrix(3, 1, "123");
    prefixes->setTag("OK");
    prefixes->rIndex = 40;
    page->grid(Grid::DelaUnlimited)->setTextMatrix(1, 2, "9");
    page->grid(Grid::DelaUnlimited)->setTag("OK");
    page->grid(Grid::ClearCause)->setTextMatrix(1, 2, "41");
    page->clearTimeSlotTables();
    QCOMPARE(prefixes->TextMatrix(3, 1), QString());
    QCOMPARE(prefixes->TextMatrix(3, 0), QStringLiteral("3"));
    QCOMPARE(prefixes->Tag(), QString());
    QCOMPARE(prefixes->rIndex, 1);
    QCOMPARE(page->grid(Grid::DelaUnlimited)->TextMatrix(1, 2), QString());
    QCOMPARE(page->grid(Grid::DelaUnlimited)->Tag(), QString());
    QCOMPARE(page->grid(Grid::ClearCause)->TextMatrix(1, 2), QString());
    QCOMPARE(page->grid(Grid::ClearCause)->TextMatrix(1, 1), QStringLiteral("Disabled B-channel"));
}

// Each table has a pair of button indexes, the even one for import and the odd one after it for
// export, so the test imports with exportIndex - 1.
void TstTimeSlotPage::tableFilesRoundTrip_data()
{
    QTest::addColumn<int>("exportIndex");
    QTest::addColumn<int>("grid");
    QTest::newRow("prefixes 512") << 1 << int(Grid::Prefixes);
    QTest::newRow("access 1024") << 3 << int(Grid::AccessE1);
}

void TstTimeSlotPage::tableFilesRoundTrip()
{
    QFETCH(int, exportIndex);
    QFETCH(int, grid);
    CoolFlex *table = page->grid(Grid(grid));
    // Filling every seventh row leaves empty rows in between, which must be exported as well to
    // keep the later rows in place.
    for (int r = 1; r < table->Rows(); r += 7)
        table->setTextMatrix(r, 1, QStringLiteral("05%1").arg(r));
    // The steps of seven reach row 512 but not row 1024, so the last row is given a value of its
    // own.
    table->setTextMatrix(table->Rows() - 1, 2, QStringLiteral("1"));
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    // Stands in for the file dialog. The lambda refers to the local path, so it must not be called
    // after this test has returned.
    page->chooseCsvFile = [&first](bool) { return first; };
    page->cmdTslImport_Click(exportIndex);
    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // One line for each row below the headings, empty rows included: 512 or 1024.
    QCOMPARE(bytes.count("\r\n"), table->Rows() - 1);
    // Over an existing file the operator is asked first; No keeps it.
    prompter.answer({Prompter::No});
    page->cmdTslImport_Click(exportIndex);
    QCOMPARE(prompter.boxes.last().text,
             first + QStringLiteral("  already exists.\nDo you want to replace it?"));
    QCOMPARE(prompter.boxes.last().defaultButton, Prompter::No);
    // Changed after the refused export, so the file still has 051 and the import must bring it
    // back.
    table->setTextMatrix(1, 1, QStringLiteral("changed"));
    page->cmdTslImport_Click(exportIndex - 1);
    QCOMPARE(table->TextMatrix(1, 1), QStringLiteral("051"));
    page->chooseCsvFile = [&second](bool) { return second; };
    page->cmdTslImport_Click(exportIndex);
    QFile copy(second);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // Exporting the imported table gives the same bytes again, so nothing was lost or moved on the
    // way.
    QCOMPARE(copy.readAll(), bytes);
    // The one box is the question about replacing; the import and the export to a new file ask
    // nothing.
    QCOMPARE(prompter.boxes.size(), 1);
}

void TstTimeSlotPage::damagedFileKeepsTheRowsBeforeIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The third line has one field too few. The rows before it are kept, and the good line after
    // it is not read any more.
    file.write("050,1,2,\r\n051,3,4,\r\n052,5\r\n053,6,7,\r\n");
    file.close();
    CoolFlex *table = page->grid(Grid::Prefixes);
    table->setTextMatrix(9, 1, QStringLiteral("old"));
    page->chooseCsvFile = [&path](bool) { return path; };
    page->cmdTslImport_Click(0);
    QCOMPARE(table->TextMatrix(2, 1), QStringLiteral("051"));
    QCOMPARE(table->TextMatrix(3, 1), QString());
    QCOMPARE(table->TextMatrix(4, 1), QString());
    // The old value is gone even though the file never got as far as row 9: the import replaces
    // the whole table and does not merge into it.
    QCOMPARE(table->TextMatrix(9, 1), QString());
    QCOMPARE(prompter.boxes.size(), 1);
    QCOMPARE(prompter.boxes[0].text, QStringLiteral("Error Import file !"));
    QCOMPARE(prompter.boxes[0].title, QStringLiteral("err"));
    QCOMPARE(prompter.boxes[0].icon, Prompter::Icon::Critical);
    // A cancelled dialog does nothing.
    page->chooseCsvFile = [](bool) { return QString(); };
    page->cmdTslImport_Click(0);
    QCOMPARE(table->TextMatrix(2, 1), QStringLiteral("051"));
}

void TstTimeSlotPage::unreadableFileLeavesTheTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("firstCol");
    // Three ways to fail: no such file, the temporary folder itself, and on Linux a path that
    // opens but cannot be read from its start, as nothing is mapped at address 0. The last one
    // shows that a successful open is not enough.
    const QList<QPair<QString, QString>> files = {
        {"missing file", "missing.csv"}, {"folder", "."}, {"read fails", "/proc/self/mem"}};
    for (const auto &[name, file] : files) {
        QTest::addRow("prefixes, %s", qPrintable(name)) << file << int(Grid::Prefixes) << 1;
        QTest::addRow("access, %s", qPrintable(name)) << file << int(Grid::AccessE1) << 1;
        // The DELA grid is filled from column 2, because its column 1 is hidden.
        QTest::addRow("DELA, %s", qPrintable(name)) << file << int(Grid::DelaUnlimited) << 2;
    }
}

// A file that cannot be opened or read is told and changes nothing in the table.
void TstTimeSlotPage::unreadableFileLeavesTheTable()
{
    QFETCH(QString, file);
    QFETCH(int, grid);
    QFETCH(int, firstCol);
    QTemporaryDir dir;
    // An absolute name is returned unchanged, so the /proc path is not placed under the temporary
    // folder, and "." gives the folder.
    const QString path = QDir(dir.path()).absoluteFilePath(file);
    CoolFlex *table = page->grid(Grid(grid));
    table->setTextMatrix(1, firstCol, QStringLiteral("050"));
    table->setTextMatrix(7, firstCol + 1, QStringLiteral("1"));
    table->setTag(QStringLiteral("OK"));
    page->chooseCsvFile = [&path](bool) { return path; };
    // The DELA grid has its own import handler; the other two tables share one and are told apart
    // by index.
    if (Grid(grid) == Grid::DelaUnlimited)
        page->cmdDelaImport_Click(0);
    else
        page->cmdTslImport_Click(Grid(grid) == Grid::Prefixes ? 0 : 2);
    QCOMPARE(prompter.boxes.size(), 1);
    QCOMPARE(prompter.boxes[0].text, QStringLiteral("Error Import file !"));
    QCOMPARE(prompter.boxes[0].title, QStringLiteral("err"));
    QCOMPARE(prompter.boxes[0].icon, Prompter::Icon::Critical);
    // Unlike a file with a bad line, an unreadable one must not blank the table, so the failure
    // has to be noticed before any old cell or the tag is cleared.
    QCOMPARE(table->TextMatrix(1, firstCol), QStringLiteral("050"));
    QCOMPARE(table->TextMatrix(7, firstCol + 1), QStringLiteral("1"));
    QCOMPARE(table->Tag(), QStringLiteral("OK"));
}

// Columns 2 and 3 make up the file, and the export ends at the first row whose number is empty.
// Row 3 is empty here, so two lines are written, and a row with a number but no extension keeps
// its empty field.
void TstTimeSlotPage::delaFiles()
{
    CoolFlex *table = page->grid(Grid::DelaUnlimited);
    table->setTextMatrix(1, 2, "777");
    table->setTextMatrix(1, 3, "12");
    table->setTextMatrix(2, 2, "888");
    table->setTextMatrix(4, 2, "999"); // below the first empty number: not exported
    QTemporaryDir dir;
    const QString path = dir.filePath("dela.csv");
    page->chooseCsvFile = [&path](bool) { return path; };
    page->cmdDelaImport_Click(1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("777,12,\r\n888,,\r\n"));
    file.close();
    table->setTextMatrix(1, 3, "changed");
    page->cmdDelaImport_Click(0);
    QCOMPARE(table->TextMatrix(1, 3), QStringLiteral("12"));
    // Row 4 was never exported, so its disappearance shows that the import blanks the rows the
    // file does not fill.
    QCOMPARE(table->TextMatrix(4, 2), QString());
    QVERIFY(prompter.boxes.isEmpty());
    // A line with one field only is a bad line: the rows before it stay.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("555,1,\r\n666\r\n777,2,\r\n");
    file.close();
    page->cmdDelaImport_Click(0);
    QCOMPARE(table->TextMatrix(1, 2), QStringLiteral("555"));
    QCOMPARE(table->TextMatrix(2, 2), QString());
    QCOMPARE(prompter.boxes.last().text, QStringLiteral("Error Import file !"));
}

// Fills the tabs with plausible answers through the parser and saves a picture of each. The checks
// catch an empty or flat picture; the look of the page is left to whoever views the files.
void TstTimeSlotPage::screenshotsOfTheFiveTabs()
{
    // Goes through all 32 ports and gives each the channel of its own number: key 84 gets (8 - 1)
    // * 4 + 4 = 32 and group 8 % 3 = 2.
    for (int b = 1; b <= 8; ++b)
        for (int p = 1; p <= 4; ++p)
            feed(QStringLiteral("A_PRT%1%2,1,%3,%4")
                     .arg(b)
                     .arg(p)
                     .arg((b - 1) * 4 + p, 2, 10, QChar('0'))
                     .arg(b % 3));
    for (int n = 1; n <= 30; ++n)
        feed(QStringLiteral("A_BCH%1,1,0551%2").arg(n, 2, 10, QChar('0')).arg(n));
    feed("A_SEL1");
    feed("A_WTP30");
    feed("A_EDN00,1");
    feed("A_EDN01,2,0044");
    feed("A_CCC1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    feed("A_PRF01,050,1,2,052,3,4,054,5,6,055,7,8,057,9,10,058,11,12,059,13,14,077,15,16");
    feed("A_ICL000,1");
    feed("A_ICL001,1,0501234567,0,0521234567,1,0541234567,1,055,0,0577,1,058,1,059,0,077");
    for (int i = 0; i < 5; ++i)
        feed(QStringLiteral("A_DAC%1,05%2,10%2").arg(i < 3 ? "30" : "255").arg(i));
    feed("A_DST1,12");
    // The page fits the window at 1280 x 800.
    QVERIFY(page->minimumSizeHint().width() <= 1100);
    page->resize(1280, 760);
    page->show();
    // Waits until the window is really on screen, so that the pictures are taken from a page that
    // has been laid out.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // In tab order, since the tab number picks the name of the file.
    const QStringList names = {"ports", "channels", "prefixes", "access", "dela"};
    for (int tab = 0; tab < 5; ++tab) {
        page->tabs()->setCurrentIndex(tab);
        page->tabTSLPrtBch_Click(tab);
        const QImage shot = page->grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(!flat(shot));
        QVERIFY(shot.save(shotPath(QStringLiteral("timeslot_") + names[tab])));
    }
}

QTEST_MAIN(TstTimeSlotPage)
#include "tst_timeslotpage.moc"
