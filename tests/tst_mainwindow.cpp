/*
 * Drives the console's main window from start-up to exit and checks what the operator would see:
 * pages, trees, panels, message boxes and stored settings. Most tests go through a Shell, which
 * joins an emulated gateway, a console, a scripted answerer for message boxes and the window. A
 * test first writes settings or files, then loads the window, then presses toolbar keys or clicks
 * tree nodes, and reads the outcome from the window, the console's data or the lines the gateway
 * received. The order matters, because settings take effect during the load. Connected tests poll
 * the strip's panel, since the handshake runs on the event loop.
 */
#include "GatewayEmulator.h"
#include "PaintCounter.h"
#include "PumpNotices.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "StartedUp.h"
#include "TestPaths.h"
#include "controls/common/CoolProgressBar.h"
#include "controls/common/CoolProgressRun.h"
#include "controls/common/GroupTreeView.h"
#include "controls/common/ucToolBar.h"
#include "link/Console.h"
#include "mainwin/ConsoleStart.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/MessageBoxPrompter.h"
#include "mainwin/frmSplash.h"
#include "mainwin/pages/GroupsPage.h"
#include "mainwin/pages/IsdnPage.h"
#include "mainwin/pages/SystemPage.h"
#include "model/AppPaths.h"
#include "model/MGroupTable.h"
#include "model/SerialFileName.h"
#include "monitor/frmSimStatus.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Compared character for character, once as the text the window asks and once as the text a real
// message box shows.
const QString ExitQuestion = QStringLiteral("Do you really want to exit the software?");
constexpr int StepTime = 30; // the strip's connect and receive steps, scaled down from 100 ms
// Upper limit in milliseconds for the handshake to finish. The polling macros return as soon as
// the value matches, so a generous limit costs time only when a test fails.
constexpr int JobTimeOut = 10000;

// QVERIFY leaves the enclosing function with a plain return, so a helper that uses it has to
// return void. A settings write that fails is reported as a test failure here rather than as a
// puzzling value later.
void store(const QString &section, const QString &key, const QString &value)
{
    QVERIFY(SettingsFile::store(section, key, value));
}

// The real main window on the console, as the splash's tick loads it.
struct Shell
{
    // The prompter is attached and the steps are shortened before the window exists, so nothing
    // the window does can reach a real message box, which would block the run, or wait at the
    // normal pace.
    Shell()
    {
        console.prompter.attach(prompter);
        console.strip.run().setTimeOut(StepTime, StepTime);
        window = std::make_unique<FrmPRIGroups>(console);
    }

    // Settings and files a test needs must be written before this call. Tests create the Shell
    // first and still store settings afterwards, which works because the window reads them while
    // loading, not while being constructed.
    void load() { QVERIFY(loadAndStartUp(*window)); }

    // Triggers the toolbar action itself, so the press takes the same signal path as a mouse
    // click, and a disabled action ignores it.
    void press(const QString &key) { window->toolBar().button(key)->trigger(); }

    // Saved settings that connect at start-up to the emulated gateway.
    bool saveAutoConnect()
    {
        // Listening comes first because the port stored as NetPort is the one the emulator was
        // given when it started to listen. The result is false when it can't listen, and then
        // nothing has been stored.
        if (!gateway.listen())
            return false;
        store(QStringLiteral("IPConfig"), QStringLiteral("Auto"), QStringLiteral("1"));
        store(QStringLiteral("IPConfig"), QStringLiteral("LastCon"), QStringLiteral("1"));
        store(QStringLiteral("IPConfig"), QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        store(QStringLiteral("IPConfig"), QStringLiteral("NetPort"),
              QString::number(gateway.serverPort()));
        return true;
    }

    // Text of the strip's "connect" panel, which the tests use as the visible state of the link:
    // "Disconnected", "Connecting..." or "Connected" padded with spaces.
    QString panel() { return console.strip.run().panelText(QStringLiteral("connect")); }
    QTreeWidget *tree(int index) const { return window->tvGroups(index); }
    // The name must be the object name of an existing QLabel in the window, as the lookup result
    // is used directly.
    QString label(const char *name) const { return window->findChild<QLabel *>(name)->text(); }

    // Members are destroyed in reverse order, so the window goes first, while the console it was
    // built on and the gateway it may be linked to still exist. Keep the window last.
    GatewayEmulator gateway;
    Console console;
    ScriptedPrompter prompter;
    std::unique_ptr<FrmPRIGroups> window;
};

// A node's key, such as MOD11 or ERR71, is kept in the user role of column 0, apart from the
// caption "Port n". The list follows the order on display, so comparing two lists checks order as
// well as content.
QStringList topLevelKeys(const QTreeWidget *tree)
{
    QStringList keys;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        keys << tree->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return keys;
}

// Eight boards of four positions give 32 keys, from ERR11 to ERR14, then ERR21, and so on up to
// ERR84. Port n stands at index n - 1, so board b and position p give port (b - 1) * 4 + p.
QStringList defaultPortKeys()
{
    QStringList keys;
    for (int board = 1; board <= 8; ++board) {
        for (int position = 1; position <= 4; ++position)
            keys << QStringLiteral("ERR%1%2").arg(board).arg(position);
    }
    return keys;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without the ending then runs once per row, fetching the columns by name.
class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. The exact
    // counts of stored settings checked below hold only if nothing is left over from an earlier
    // test or row.
    void init() { freshProgramFolder(); }

    void startsOnAnEmptyProgramFolder()
    {
        Shell shell;
        shell.load();
        FrmPRIGroups &window = *shell.window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Oskenar ver. 3.0.3"));
        QVERIFY(window.isVisible());
        QVERIFY(QFileInfo(QDir(AppPaths::programFolder()).filePath("Data")).isDir());

        const QString data = QDir(AppPaths::programFolder()).filePath("Data");
        // Only these six keys are written on a first start. The whole list is compared, so one
        // more default written at start-up, or a change in their order, shows up here.
        QCOMPARE(
            SettingsFile::stored(),
            (QStringList{"CDRConfig/DateFormat=0", "CDRConfig/DownLimit=0", "CDRConfig/Max=1000",
                         "CDRConfig/Format=0", "CDRConfig/Path=" + data, "CDRConfig/Mode=0"}));
        const CdrConfig &cdr = shell.console.data.Cdr;
        // Header is 1 although the list above holds no Header entry: its default lives in memory
        // only.
        QCOMPARE(cdr.Header, 1);
        QCOMPARE(cdr.Path, data);
        QCOMPARE(shell.console.data.GroupsFilePath, QStringLiteral("Data/groups.grp"));

        QCOMPARE(window.shownPage(), int(FrmPRIGroups::Main));
        // No key is remembered before the first press, even though the main page is already
        // showing.
        QCOMPARE(window.toolBar().getKetPressed(), QString());
        QVERIFY(!window.prgLoading().isVisible());
        QCOMPARE(shell.panel(), QStringLiteral("Disconnected"));
        QCOMPARE(window.toolBar().button("connect")->text(), QStringLiteral("Connect"));
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    // Before any gateway answered, both trees hold the 32 ports as failed ports, and the first
    // one is selected.
    void treesBeforeAnyGateway()
    {
        Shell shell;
        shell.load();
        // QIcon has no comparison, so the icons are rendered at 16 pixels and compared as images.
        // Both sides must use the same size.
        const QImage errPicture = GroupTreeView::icon(QStringLiteral("ERR")).pixmap(16).toImage();
        for (int index : {0, 1}) {
            const QTreeWidget *tree = shell.tree(index);
            QCOMPARE(topLevelKeys(tree), defaultPortKeys());
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *item = tree->topLevelItem(i);
                QCOMPARE(item->text(0), QStringLiteral("Port %1").arg(i + 1));
                QCOMPARE(item->childCount(), 0);
                QCOMPARE(item->icon(0).pixmap(16).toImage(), errPicture);
            }
        }
        QCOMPARE(shell.tree(0)->currentItem(), shell.tree(0)->topLevelItem(0));
        QVERIFY(shell.tree(0)->currentItem()->isSelected());
        const ItemTable &table = shell.console.groups.GroupTable;
        // The group table names its first port MOD11 while the tree shows the same port as ERR11;
        // its empty Kind is what distinguishes the state before a gateway has answered.
        QCOMPARE(table.Count, 32);
        QCOMPARE(table.Items.first().Key, QStringLiteral("MOD11"));
        QCOMPARE(table.Items.first().Kind, QString());
    }

    // The window paints with its main page alone; the monitor, then the pages the start-up
    // prepares, then the connect follow its first paint, one step per turn, and the link opens
    // only after all of them, so none misses a line. The ISDN and groups pages wait for their
    // first use.
    void windowFirstThenTheRest()
    {
        Shell shell;
        QVERIFY(shell.saveAutoConnect());
        FrmPRIGroups &window = *shell.window;
        // Attached before Form_Load so that the very first paint is counted; the step handler
        // below relies on it to tell whether the window painted first.
        PaintCounter counter(window);
        QList<int> steps;
        QList<bool> builtAtEachStep;
        QObject::connect(&window.startUp(), &StartUpSteps::stepDone, &window, [&](int step) {
            steps << step;
            // True when the window has painted and the link is still closed at the moment a step
            // reports itself done. The connect step reports after opening the link, so it is the
            // one step expected to record false.
            builtAtEachStep << (counter.paints > 0 && !window.connection().linkOpen());
        });
        QSignalSpy startedUp(&window, &FrmPRIGroups::startedUp);
        window.Form_Load();
        QVERIFY(window.isVisible());
        // Nothing has returned to the event loop yet, so the checks from here to the wait see the
        // state Form_Load itself leaves: one page, no monitor, no link.
        QCOMPARE(window.shownPage(), int(FrmPRIGroups::Main));
        QVERIFY(!window.monitor().isLoaded());
        QCOMPARE(window.findChildren<PageFrame *>().size(), 1);
        QVERIFY(!window.connection().linkOpen());

        QVERIFY(startedUp.wait());
        QCOMPARE(steps, (QList<int>{FrmPRIGroups::LoadMonitor, FrmPRIGroups::BuildSystemPage,
                                    FrmPRIGroups::BuildCallsPage, FrmPRIGroups::BuildTimeSlotPage,
                                    FrmPRIGroups::BuildTestCallPage, FrmPRIGroups::BuildDebugPage,
                                    FrmPRIGroups::AutoConnect}));
        // Seven steps ran, so six must have found the link closed: all but AutoConnect, the last.
        QCOMPARE(builtAtEachStep.count(true), steps.size() - 1);
        QVERIFY(window.monitor().isLoaded());
        QVERIFY(!window.monitor().instance().isVisible());
        // The main page plus the five built by the steps make six of the eight pages. The two
        // missing are the ISDN and groups pages, checked by type on the next line.
        QCOMPARE(window.findChildren<PageFrame *>().size(), int(FrmPRIGroups::PageCount) - 2);
        QVERIFY(!window.findChild<IsdnPage *>() && !window.findChild<GroupsPage *>());
        QVERIFY(window.connection().linkOpen());
        QCOMPARE(window.shownPage(), int(FrmPRIGroups::Main));
        // The first press builds the groups page on demand; its tree being visible shows that the
        // page is complete and not just selected.
        shell.press(QStringLiteral("groups"));
        QCOMPARE(window.shownPage(), int(FrmPRIGroups::Groups));
        QVERIFY(window.tvGroups(1)->isVisible());
    }

    // A page the operator or the gateway reaches before its step is built then, and its step
    // leaves it as it is.
    void pageUsedBeforeItsStep()
    {
        store(QStringLiteral("CDRConfig"), QStringLiteral("DateFormat"), QStringLiteral("1"));
        Shell shell;
        FrmPRIGroups &window = *shell.window;
        window.Form_Load();
        // Pressed in the same turn as Form_Load, before any step could run, so the press itself
        // has to build the page. The stored DateFormat of 1 then selects index 1.
        shell.press(QStringLiteral("system"));
        QCOMPARE(window.shownPage(), int(FrmPRIGroups::System));
        auto *dateFormat = window.findChild<QComboBox *>("cmbDateFormat");
        QCOMPARE(dateFormat->currentIndex(), 1);
        // Changes the list without storing anything. If the page's own step built or filled the
        // page again, the index would go back to the stored 1, so the 0 checked after start-up
        // proves the step left it alone.
        dateFormat->setCurrentIndex(0);
        QSignalSpy startedUp(&window, &FrmPRIGroups::startedUp);
        QVERIFY(startedUp.wait());
        QCOMPARE(window.findChildren<SystemPage *>().size(), 1);
        QCOMPARE(dateFormat->currentIndex(), 0);
        QCOMPARE(window.shownPage(), int(FrmPRIGroups::System));
    }

    // Yes to the exit question while the start-up still has steps to run: none runs after it,
    // and the link stays closed.
    void exitBeforeTheStepsRan()
    {
        Shell shell;
        QVERIFY(shell.saveAutoConnect());
        // The close follows without a turn of the event loop in between, so all the start-up steps
        // are still pending when the question is answered.
        shell.window->Form_Load();
        shell.prompter.answer({Prompter::Yes});
        QVERIFY(shell.window->close());
        // Steps that were dropped count as done too, so isDone() here means that nothing more will
        // run, not that everything ran.
        QVERIFY(shell.window->startUp().isDone());
        QVERIFY(!shell.window->connection().linkOpen());
        QVERIFY(!shell.window->monitor().isLoaded());
    }

    // Without a paint (a window on another desktop) the steps come all the same, in their order
    // and one per turn; a step may drop those after it.
    void stepsWithoutAPaint()
    {
        // Never shown, so it can't paint, and the steps have to start on their own once the
        // longest wait for a paint is over.
        QWidget neverShown;
        StartUpSteps steps;
        QStringList ran;
        steps.add([&ran] { ran << QStringLiteral("first"); });
        // Records what had run before it: with only "first" in the list it adds "first then
        // second". A wrong order or a step run twice would change that text.
        steps.add([&ran] { ran << (ran.join(u',') + QStringLiteral(" then second")); });
        steps.add([&ran, &steps] {
            ran << QStringLiteral("third");
            // Called from inside a running step: the current one finishes, the fourth is dropped,
            // and done is still emitted, which the wait below depends on.
            steps.stop();
        });
        steps.add([&ran] { ran << QStringLiteral("dropped"); });
        QSignalSpy done(&steps, &StartUpSteps::done);
        steps.startAfterFirstPaint(neverShown);
        QVERIFY(ran.isEmpty());
        // Allows four times the longest paint wait, because after that wait the steps still take
        // one turn each.
        QVERIFY(done.wait(4 * StartUpSteps::LongestPaintWait));
        QCOMPARE(ran, (QStringList{"first", "first then second", "third"}));
        QVERIFY(steps.isDone());
    }

    // As the program starts: the splash first, the main window built while the splash is up and
    // loaded by its tick, then the splash deleted with its picture.
    void programStart()
    {
        // A QPointer turns null by itself when the widget is deleted, which is how the end of this
        // test sees that the splash is gone and not merely hidden.
        QPointer<frmSplash> splash;
        bool splashUpWhenBuilt = false;
        FrmPRIGroups *window = nullptr;
        // The callback runs once the main window is built but not yet shown. It finds the splash
        // among the top-level widgets, since the start object hands over only the window.
        ConsoleStart start([&](FrmPRIGroups &built) {
            window = &built;
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                if (auto *up = qobject_cast<frmSplash *>(shown)) {
                    splash = up;
                    splashUpWhenBuilt = up->isVisible() && !built.isVisible();
                }
            }
        });
        QTRY_VERIFY(window && window->isVisible());
        QVERIFY(splashUpWhenBuilt);
        // The spy can be set up this late because startedUp comes only after the steps, and those
        // begin after the window is on screen.
        QSignalSpy startedUp(window, &FrmPRIGroups::startedUp);
        QVERIFY(startedUp.wait());
        QTRY_VERIFY(!splash);
        QVERIFY(window->monitor().isLoaded());
    }

    void splashTexts()
    {
        frmSplash splash;
        QCOMPARE(splash.productText(), QStringLiteral("Velmor software 3.0.3"));
        QCOMPARE(splash.versionText(), QStringLiteral("version 3.0.3 build 17"));
        QCOMPARE(splash.loadingText(), QStringLiteral("Loading..."));
        QSignalSpy load(&splash, &frmSplash::loadMainWindow);
        splash.show();
        QVERIFY(load.wait());
        // Showing the splash a second time must not start a second load. Three full delays pass,
        // long enough for another tick to come, and the count has to stay at 1.
        splash.hide();
        splash.show();
        QTest::qWait(3 * frmSplash::SplashDelay);
        QCOMPARE(load.count(), 1);

        Console console;
        ScriptedPrompter prompter;
        console.prompter.attach(prompter);
        // Given the splash, the window takes it off the screen during its own Form_Load, so there
        // is no moment to arrange for it from outside.
        FrmPRIGroups window(console, &splash);
        window.Form_Load();
        QVERIFY(!splash.isVisible());
        QVERIFY(window.isVisible());
    }

    // "stored" is the value in the file before the start, "loaded" the value the console then
    // works with, and "kept" the value in the file afterwards. The last two differ where a
    // fallback is used in memory but not written back.
    void cdrConfigEdgeCases_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("kept");

        // A Max of 0 or one that is not a number is replaced by 1000 both in memory and in the
        // file, while a usable 250 passes through unchanged.
        QTest::newRow("Max 0") << "Max"
                               << "0"
                               << "1000"
                               << "1000";
        QTest::newRow("Max not a number") << "Max"
                                          << "abc"
                                          << "1000"
                                          << "1000";
        QTest::newRow("Max 250") << "Max"
                                 << "250"
                                 << "250"
                                 << "250";
        QTest::newRow("Header 0") << "Header"
                                  << "0"
                                  << "0"
                                  << "0";
        // Empty counts as not set and gives the default 1, whereas "x" in the next row reads as
        // the number 0. In both cases the file keeps what it had.
        QTest::newRow("Header empty") << "Header"
                                      << ""
                                      << "1"
                                      << "";
        QTest::newRow("Header not a number") << "Header"
                                             << "x"
                                             << "0"
                                             << "x";
        QTest::newRow("Format 1") << "Format"
                                  << "1"
                                  << "1"
                                  << "1";
        // Format is taken as text without checking it against the options, so "x" reaches the
        // console unchanged.
        QTest::newRow("Format not an option") << "Format"
                                              << "x"
                                              << "x"
                                              << "x";
        QTest::newRow("DownLimit 15") << "DownLimit"
                                      << "15"
                                      << "15"
                                      << "15";
        QTest::newRow("DateFormat 1") << "DateFormat"
                                      << "1"
                                      << "1"
                                      << "1";
    }

    void cdrConfigEdgeCases()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        QFETCH(QString, kept);
        store(QStringLiteral("CDRConfig"), key, stored);
        Shell shell;
        shell.load();
        const CdrConfig &cdr = shell.console.data.Cdr;
        // Brings the fields to text so that one comparison serves all rows. A new row for another
        // key needs an entry here, as value() gives an empty string for a missing one.
        const QHash<QString, QString> fields{
            {"Max", cdr.Max},
            {"Header", QString::number(cdr.Header)},
            {"Format", cdr.Format},
            {"DownLimit", cdr.DownLimit},
            {"DateFormat", cdr.DateFormat},
        };
        QCOMPARE(fields.value(key), loaded);
        QCOMPARE(SettingsFile::read(QStringLiteral("CDRConfig"), key), kept);
        // The other defaults are still written, and "Header" never is.
        QCOMPARE(SettingsFile::stored().size(), key == u"Header" ? 7 : 6);
    }

    void dateFormatSelectsTheList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("yy-mm-dd") << "0" << 0;
        QTest::newRow("dd-mm-yy") << "1" << 1;
        // An index past the end of the list, like a negative one, falls back to the first entry
        // instead of leaving the list with no selection.
        QTest::newRow("beyond the list") << "9" << 0;
        QTest::newRow("negative") << "-1" << 0;
    }

    void dateFormatSelectsTheList()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        store(QStringLiteral("CDRConfig"), QStringLiteral("DateFormat"), stored);
        Shell shell;
        shell.load();
        QCOMPARE(shell.window->findChild<QComboBox *>("cmbDateFormat")->currentIndex(), index);
    }

    void autoConnectAtStartUp_data()
    {
        QTest::addColumn<QString>("autoValue");
        QTest::addColumn<bool>("connects");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << "x" << false;
    }

    void autoConnectAtStartUp()
    {
        QFETCH(QString, autoValue);
        QFETCH(bool, connects);
        Shell shell;
        QVERIFY(shell.saveAutoConnect());
        // Must follow saveAutoConnect(), which stores Auto as 1. The address and port stay valid
        // in all rows, so Auto alone decides whether the window connects.
        store(QStringLiteral("IPConfig"), QStringLiteral("Auto"), autoValue);
        shell.load();
        // Read straight after the load, before the shortened steps and the handshake are through,
        // so a connecting row still shows "Connecting...".
        QCOMPARE(shell.panel(),
                 connects ? QStringLiteral("Connecting...") : QStringLiteral("Disconnected"));
        QCOMPARE(shell.window->toolBar().button("connect")->text(),
                 connects ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
        QCOMPARE(shell.window->connection().linkOpen(), connects);
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    void pageSwitching_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("page");
        QTest::newRow("main") << "main" << int(FrmPRIGroups::Main);
        QTest::newRow("isdn") << "isdn" << int(FrmPRIGroups::Isdn);
        QTest::newRow("system") << "system" << int(FrmPRIGroups::System);
        QTest::newRow("call") << "call" << int(FrmPRIGroups::Calls);
        QTest::newRow("groups") << "groups" << int(FrmPRIGroups::Groups);
        QTest::newRow("dbg") << "dbg" << int(FrmPRIGroups::Debug);
        QTest::newRow("tsl") << "tsl" << int(FrmPRIGroups::TimeSlots);
    }

    // Unlinked, every page button only shows its page, and the bar remembers it.
    void pageSwitching()
    {
        QFETCH(QString, key);
        QFETCH(int, page);
        Shell shell;
        shell.load();
        // Starts from the groups page, so that the "main" row has to switch back and can't pass
        // just because main is shown at start-up. The "groups" row thereby presses the same key
        // twice, which must leave its page showing.
        shell.press(QStringLiteral("groups"));
        shell.press(key);
        QCOMPARE(shell.window->shownPage(), page);
        QCOMPARE(shell.window->toolBar().getKetPressed(), key);
        QCOMPARE(shell.window->callsPageShown(), page == FrmPRIGroups::Calls);
        QVERIFY(!shell.window->prgLoading().isVisible());
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    // "Handset" shows its page but is not remembered; the monitor shows no page of its own.
    void buttonsThatAreNotRemembered()
    {
        Shell shell;
        shell.load();
        shell.press(QStringLiteral("sim"));
        // The remembered key was empty until this first press. A press that is not remembered
        // itself then leaves it at "main", the page on show.
        QCOMPARE(shell.window->toolBar().getKetPressed(), QStringLiteral("main"));
        QCOMPARE(shell.window->shownPage(), int(FrmPRIGroups::Main));
        shell.press(QStringLiteral("isdn"));
        shell.press(QStringLiteral("hst"));
        QCOMPARE(shell.window->shownPage(), int(FrmPRIGroups::TestCall));
        QCOMPARE(shell.window->toolBar().getKetPressed(), QStringLiteral("isdn"));
        shell.press(QStringLiteral("sim"));
        QCOMPARE(shell.window->toolBar().getKetPressed(), QStringLiteral("isdn"));
        // The handset page stays visible although the bar remembers "isdn": the shown page and the
        // remembered key are separate states.
        QCOMPARE(shell.window->shownPage(), int(FrmPRIGroups::TestCall));
    }

    void toolbarCaptionsAndTips()
    {
        const QStringList expected{
            "connect|Connect|Connect to the gateway",
            "main|Main PRI|main PRI setting",
            "isdn|ISDN|setting ISDN",
            "system|System|system setting",
            "call|Call Report|incoming & outgoing calls report",
            "groups|Groups|Organize custom group",
            "hst|Handset|Test the ports by handset",
            "tsl|B-Ch / Port|change the b-channel setting",
            "dbg|Debug|Debug /Log",
            "sim|Monitor|Show the gatway status",
            "exit|Exit|Exit the program",
        };
        ucToolBar bar;
        QStringList shown;
        for (const QAction *action : bar.actions())
            shown << action->data().toString() + u'|' + action->text() + u'|' + action->toolTip();
        QCOMPARE(shown, expected);
        QSignalSpy clicks(&bar, &ucToolBar::BtnClick);
        // QAction ignores trigger() while it is disabled, so the click count has to stay at 0.
        bar.setButtonEnable(QStringLiteral("exit"), false);
        bar.button(QStringLiteral("exit"))->trigger();
        QCOMPARE(clicks.count(), 0);
        bar.setButtonCaption(QStringLiteral("connect"), QStringLiteral("Disconnect"));
        // The signal carries the key and not the caption: after the caption changes to
        // "Disconnect" the button is still found as "connect" and still reports that key.
        bar.button(QStringLiteral("connect"))->trigger();
        QCOMPARE(bar.button(QStringLiteral("connect"))->text(), QStringLiteral("Disconnect"));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.first().first().toString(), QStringLiteral("connect"));
        QCOMPARE(bar.getKetPressed(), QStringLiteral("main"));
    }

    // The connect key opens the connection dialog; closing it connects nothing and saves nothing.
    void connectKeyOpensTheDialog()
    {
        Shell shell;
        shell.load();
        const QStringList before = SettingsFile::stored();
        QString title;
        // The press below blocks while the modal dialog is open, so the closing is queued first
        // and runs inside the dialog's own event loop. If no dialog opened, the title would stay
        // empty and the comparison would fail.
        QTimer::singleShot(0, [&title] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                title = dialog->windowTitle();
                dialog->close();
            }
        });
        shell.press(QStringLiteral("connect"));
        QCOMPARE(title, QStringLiteral("Select Connection"));
        QCOMPARE(SettingsFile::stored(), before);
        QCOMPARE(shell.window->toolBar().button("connect")->text(), QStringLiteral("Connect"));
        QCOMPARE(shell.panel(), QStringLiteral("Disconnected"));
        QVERIFY(!shell.window->connection().linkOpen());
        QCOMPARE(shell.window->toolBar().getKetPressed(), QStringLiteral("main"));
    }

    // No keeps the window and the link; Yes releases the link without a word to the gateway.
    void exitQuestion()
    {
        Shell shell;
        QVERIFY(shell.saveAutoConnect());
        shell.load();
        QTRY_VERIFY(shell.console.link.isConnected());
        // The trailing spaces are part of the panel's text, and the comparison is exact. The later
        // tests wait for this same text as the sign that the handshake is over.
        QTRY_COMPARE_WITH_TIMEOUT(shell.panel(), QStringLiteral("Connected        "), JobTimeOut);
        // Taken after the handshake, so that any line sent while closing shows up as a difference
        // at the end.
        const QStringList sent = shell.gateway.receivedLines();

        // Answers are used up in order: No for the first close(), No for the exit button, Yes for
        // the last close(). Both ways of leaving must therefore ask the same question.
        shell.prompter.answer({Prompter::No, Prompter::No, Prompter::Yes});
        QVERIFY(!shell.window->close());
        QVERIFY(shell.window->isVisible());
        QVERIFY(shell.console.link.isConnected());
        shell.press(QStringLiteral("exit"));
        QVERIFY(shell.window->isVisible());
        QVERIFY(shell.console.link.isConnected());
        QCOMPARE(shell.prompter.boxes.size(), 2);
        for (const ScriptedPrompter::Box &box : std::as_const(shell.prompter.boxes)) {
            QCOMPARE(box.text, ExitQuestion);
            QCOMPARE(box.title, QStringLiteral("Exit"));
            QCOMPARE(box.icon, Prompter::Icon::Warning);
            QCOMPARE(box.buttons, Prompter::Yes | Prompter::No);
        }

        QVERIFY(shell.window->close());
        QVERIFY(!shell.window->isVisible());
        QVERIFY(!shell.console.link.isConnected());
        // The gateway learns of the closed link through the event loop, so its client count is
        // polled. Comparing the received lines comes after that, when nothing more can be on its
        // way.
        QTRY_COMPARE(shell.gateway.clientCount(), 0);
        QCOMPARE(shell.gateway.receivedLines(), sent);
    }

    // Connected at start-up: the handshake, the trees rebuilt from the presence list, the clock
    // running from the gateway's time; a peer close resets the window.
    void connectsAndFollowsTheGateway()
    {
        Shell shell;
        // Ports 25 to 32 are boards 7 and 8, so the trees should turn from MOD to ERR between
        // index 23 (MOD64, port 24) and index 24 (ERR71, port 25).
        for (int port = 25; port <= 32; ++port)
            shell.gateway.setPortPresent(port, false);
        shell.gateway.setClock(QDateTime(QDate(2007, 3, 5), QTime(14, 30, 40)));
        QVERIFY(shell.saveAutoConnect());
        shell.load();
        QTRY_COMPARE_WITH_TIMEOUT(shell.panel(), QStringLiteral("Connected        "), JobTimeOut);
        // The full handshake in order: the serial number is asked for twice, then the clock, then
        // the list of present ports.
        QCOMPARE(shell.gateway.receivedLines(), (QStringList{"R_ESN", "R_ESN", "R_CLK", "R_PPR"}));
        QCOMPARE(shell.label("lblESN"), shell.gateway.serialNumber());

        const QTreeWidget *tree = shell.tree(0);
        QCOMPARE(tree->topLevelItemCount(), 32);
        QCOMPARE(tree->topLevelItem(0)->data(0, Qt::UserRole).toString(), "MOD11");
        QCOMPARE(tree->topLevelItem(0)->childCount(), 4);
        // A SIM key is the port's two digits followed by the SIM's number, so the fourth child of
        // MOD11 is SIM114. A port that is absent has no children.
        QCOMPARE(tree->topLevelItem(0)->child(3)->data(0, Qt::UserRole).toString(), "SIM114");
        QCOMPARE(tree->topLevelItem(23)->data(0, Qt::UserRole).toString(), "MOD64");
        QCOMPARE(tree->topLevelItem(24)->data(0, Qt::UserRole).toString(), "ERR71");
        QCOMPARE(tree->topLevelItem(24)->childCount(), 0);
        QCOMPARE(topLevelKeys(shell.tree(1)), topLevelKeys(tree));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));

        QCOMPARE(shell.label("lblHoure"), QStringLiteral("14"));
        // Waits until the seconds have moved, which shows that the clock runs on its own and was
        // not just set once.
        QTRY_VERIFY(shell.label("lblSecond") != u"00");
        QCOMPARE(shell.label("lblMinute"), QStringLiteral("30"));
        // The gateway reported 14:30:40, yet the panel is expected within the first ten seconds of
        // 14:30. The hour and minute come from the gateway and the seconds count up from 00.
        QVERIFY(shell.console.strip.run()
                    .panelText(QStringLiteral("time"))
                    .startsWith(QStringLiteral("14:30:0")));

        // The peer ends the link here, so the window has to notice it by itself. It resets the
        // panel, the button and the clock captions without showing a box.
        shell.gateway.closeConnections();
        QTRY_COMPARE(shell.panel(), QStringLiteral("Disconnected"));
        QCOMPARE(shell.window->toolBar().button("connect")->text(), QStringLiteral("Connect"));
        QCOMPARE(shell.console.systemClock->clockCaptions(), ClockCaptions{});
        QVERIFY(shell.prompter.boxes.isEmpty());
    }

    // A groups file of random bytes: the operator is told, the file stays as it is, and the
    // trees show the gateway's ports.
    void damagedGroupsFile()
    {
        Shell shell;
        QVERIFY(shell.saveAutoConnect());
        const QString path =
            QDir(AppPaths::programFolder())
                .filePath(SerialFileName::GroupsFilePath(shell.gateway.serialNumber()));
        // Ten records long, so the size alone is a whole number of records and the contents have
        // to give the damage away.
        QByteArray noise(10 * MGroupTable::RecordSize, '\0');
        // The result is not used; the call is made for its effect on the folder, since opening a
        // file for writing creates the file but not a missing folder.
        AppPaths::dataFolder();
        // A fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(4);
        for (char &byte : noise)
            byte = char(random.bounded(256));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(noise);
        file.close();

        shell.load();
        QTRY_COMPARE_WITH_TIMEOUT(shell.panel(), QStringLiteral("Connected        "), JobTimeOut);
        QCOMPARE(shell.prompter.boxes.size(), 1);
        const ScriptedPrompter::Box &box = shell.prompter.boxes.first();
        QVERIFY2(box.text.contains(QStringLiteral("is not a groups file")), qPrintable(box.text));
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.icon, Prompter::Icon::Critical);
        QCOMPARE(shell.tree(0)->topLevelItemCount(), 32);
        QCOMPARE(shell.tree(0)->topLevelItem(0)->data(0, Qt::UserRole).toString(), "MOD11");
        // Read back after the connection is complete, so any rewriting of the file during start-up
        // or the handshake would be noticed.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), noise);
    }

    // A damaged settings file: the console starts on the defaults and keeps the old file aside.
    void damagedSettingsFile()
    {
        QFile file(AppPaths::settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The XML breaks off inside a tag, so the parser can't finish and the file can't be used
        // even in part.
        file.write("<settings><section name=\"CDRConfig\"><key name=");
        file.close();
        Shell shell;
        shell.load();
        QVERIFY(shell.window->isVisible());
        QCOMPARE(shell.console.data.Cdr.Max, QStringLiteral("1000"));
        // The six defaults are written into a new settings file, just as on an empty program
        // folder.
        QCOMPARE(SettingsFile::stored().size(), 6);
        QVERIFY(QFile::exists(AppPaths::settingsFile() + QStringLiteral(".bad")));
    }

    // A read shows the loading bar in the middle of the window with the request's description.
    void pageReadShowsTheLoadingBar()
    {
        Shell shell;
        QVERIFY(shell.saveAutoConnect());
        shell.load();
        QTRY_COMPARE_WITH_TIMEOUT(shell.panel(), QStringLiteral("Connected        "), JobTimeOut);
        shell.gateway.clearReceived();
        shell.press(QStringLiteral("isdn"));
        const CoolProgressBar &bar = shell.window->prgLoading();
        QVERIFY(bar.isVisible());
        QCOMPARE(bar.text(), QStringLiteral("Loading ISDN"));
        const QPoint offCentre = bar.geometry().center() - shell.window->rect().center();
        // Centres are whole pixels, so halving odd sizes can shift the bar by one pixel each way;
        // 2 allows one across and one down.
        QVERIFY(offCentre.manhattanLength() <= 2);
        // value(0) gives an empty string while the list is still empty, so the polling can begin
        // before the request arrives.
        QTRY_COMPARE(shell.gateway.receivedLines().value(0), QStringLiteral("R_ISD"));
        // Enabling the form again also takes the loading bar away, without waiting for the read to
        // complete.
        shell.window->FormEnableProgress(true);
        QVERIFY(!bar.isVisible());
    }

    // A port/SIM node the record does not hold yet is read; the groups tree reads nothing.
    void treeClickReadsWhatIsMissing()
    {
        Shell shell;
        QVERIFY(shell.saveAutoConnect());
        shell.load();
        QTRY_COMPARE_WITH_TIMEOUT(shell.panel(), QStringLiteral("Connected        "), JobTimeOut);
        shell.gateway.clearReceived();
        QTreeWidget *tree = shell.tree(0);
        // Index 4 is port 5, that is board 2, position 1, and child 1 is its second SIM: SIM212.
        tree->setCurrentItem(tree->topLevelItem(4)->child(1));
        // The groups tree is clicked first on purpose. If that click asked for anything, the
        // received list would hold more than the one line expected from the click after it.
        shell.window->tvGroups_Click(1);
        shell.window->tvGroups_Click(0);
        QTRY_COMPARE(shell.gateway.receivedLines(), QStringList{"R_SIM212"});
        QCOMPARE(shell.window->prgLoading().text(), QStringLiteral("Loading Port 5"));

        tree->clearSelection();
        // With the selection cleared, the click is answered by a box instead of a read. The count
        // of 1 also shows that the two clicks above raised none.
        shell.window->tvGroups_Click(1);
        QCOMPARE(shell.prompter.boxes.size(), 1);
        QCOMPARE(shell.prompter.boxes.first().text,
                 QStringLiteral("You must select Port\\Sim first ."));
        QCOMPARE(shell.prompter.boxes.first().title, QString());
    }

    // While the link is down a click on a port or SIM the record does not hold starts its read
    // all the same: no not-connected box, the loading bar shows the read, and the bar's tries
    // end it with the pump's own notice.
    void treeClickWhileDisconnectedRunsTheReadsTries_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("loading");
        QTest::newRow("SIM") << "SIM212"
                             << "Loading Port 5";
        // MOD34 is board 3, position 4, which gives port 2 * 4 + 4 = 12.
        QTest::newRow("port") << "MOD34"
                              << "Loading Port 12";
    }

    void treeClickWhileDisconnectedRunsTheReadsTries()
    {
        QFETCH(QString, key);
        QFETCH(QString, loading);
        Shell shell;
        shell.load();
        // Without a gateway the trees hold only ERR nodes. Giving the modules a type and building
        // the trees again produces the MOD and SIM nodes this test has to select.
        for (ModuleRec &module : shell.console.data.Gateway.Module)
            module.ModuleType = QStringLiteral("GSM");
        shell.window->BuildTreeGroups(false, 2);
        QTreeWidget *tree = shell.tree(0);
        tree->setCurrentItem(GroupTreeView(tree).item(key));
        shell.window->tvGroups_Click(0);
        QVERIFY(shell.prompter.boxes.isEmpty());
        CoolProgressRun &bar = shell.console.loadingBar.run();
        QVERIFY(bar.isVisible());
        QCOMPARE(shell.window->prgLoading().text(), loading);
        // The request waits in the queue as the current one even though the link is down, and its
        // command is "R_" followed by the key of the node.
        QCOMPARE(shell.console.readQueue.current()->Command(), "R_" + key);

        // Ticks timer 3 by hand instead of waiting for it. The loop ends when a box appears or the
        // timer stops, and the limit of 1000 makes a bar that never gives up fail the test instead
        // of hanging it.
        for (int t = 0; t < 1000 && shell.prompter.boxes.isEmpty() && bar.timerEnabled(3); ++t)
            bar.tick(3);
        QCOMPARE(shell.prompter.boxes.size(), 1);
        QCOMPARE(shell.prompter.boxes[0].text, CheckConnection);
        QVERIFY(!bar.isVisible());
    }

    // The operator's boxes: exact texts as plain text, the application's name for an empty
    // title, and the button pressed as the answer.
    void messageBoxes()
    {
        MessageBoxPrompter boxes;
        QStringList seen;
        // Call this before ask(): the queued function runs inside the event loop of the modal box,
        // notes what it shows and clicks the given button. Clicking is what lets ask() return.
        const auto answerWith = [&seen](QMessageBox::StandardButton button) {
            QTimer::singleShot(0, [&seen, button] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                // Joins title, text, plain-text flag, icon number and button set into one string,
                // so a single comparison covers both boxes.
                seen << box->windowTitle() + u'|' + box->text() + u'|' +
                            QString::number(box->textFormat() == Qt::PlainText) + u'|' +
                            QString::number(box->icon()) + u'|' +
                            QString::number(int(box->standardButtons()));
                box->button(button)->click();
            });
        };
        answerWith(QMessageBox::Retry);
        // The markup in the text must appear as typed. The empty title is replaced by the
        // application's name, which the expected list below checks.
        QCOMPARE(boxes.ask(QStringLiteral("<b>gone</b>"), QString(), Prompter::Icon::Critical,
                           Prompter::Retry | Prompter::Cancel, Prompter::Retry),
                 Prompter::Retry);
        answerWith(QMessageBox::No);
        QCOMPARE(boxes.ask(ExitQuestion, QStringLiteral("Exit"), Prompter::Icon::Warning,
                           Prompter::Yes | Prompter::No, Prompter::Yes),
                 Prompter::No);
        // In the expected strings the 1 means plain text, and 3 and 2 are the QMessageBox icon
        // numbers for critical and warning.
        QCOMPARE(seen,
                 (QStringList{QCoreApplication::applicationName() + "|<b>gone</b>|1|3|" +
                                  QString::number(int(QMessageBox::Retry | QMessageBox::Cancel)),
                              "Exit|" + ExitQuestion + "|1|2|" +
                                  QString::number(int(QMessageBox::Yes | QMessageBox::No))}));
    }

    void portNumbers()
    {
        QCOMPARE(FrmPRIGroups::getNumPort(8, 4), 32);
        QCOMPARE(FrmPRIGroups::getNumPort(1, 1), 1);
        // A key given as the third argument decides the port: MOD84 is (8 - 1) * 4 + 4 = 32,
        // whatever the two zeros before it say.
        QCOMPARE(FrmPRIGroups::getNumPort(0, 0, QStringLiteral("MOD84")), 32);
        // The SIM digit plays no part in the caption: SIM212 is read as board 2, position 1, so
        // port 5.
        QCOMPARE(FrmPRIGroups::getTextPort(QStringLiteral("SIM212")), QStringLiteral("Port 5"));
        QCOMPARE(FrmPRIGroups::getTextPort(QStringLiteral("MOD11")), QStringLiteral("Port 1"));
    }

    void aboutBox()
    {
        // With no system version the hardware line ends after "V3.x" and its two spaces; a known
        // version such as 4.12 is added right there.
        QCOMPARE(FrmPRIGroups::aboutText(QString()),
                 QStringLiteral("Corvanta\r\nTessaly\r\nVersion: 3.0.3 build 17\r\n"
                                "Hardware Version: V3.x  \r\n"));
        Shell shell;
        shell.load();
        shell.console.data.Gateway.Isdn.SystemVersion = QStringLiteral("4.12");
        QString shown;
        // Queued before cmdAbout_Click(), which does not return until the dialog is closed. The
        // text has to be read before the close button is clicked.
        QTimer::singleShot(0, [&shown] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                shown = dialog->windowTitle() + u'|' +
                        dialog->findChild<QPlainTextEdit *>("txtAbout")->toPlainText();
                dialog->findChild<QPushButton *>("cmdClose")->click();
            }
        });
        shell.window->cmdAbout_Click();
        // The line ends are plain \n here, because QPlainTextEdit turns the \r\n of the source
        // text into its own line breaks.
        QCOMPARE(shown, QStringLiteral("About|Corvanta\nTessaly\nVersion: 3.0.3 build 17\n"
                                       "Hardware Version: V3.x  4.12\n"));
    }

    // The debug echo is filtered from start-up on, before the operator ever presses "Set Filter".
    void debugFilterInForceAtStartUp()
    {
        Shell shell;
        shell.load();
        QCOMPARE(shell.console.g_DBG_Filter, QStringLiteral("I_ALR*,25*|A_CDR*|C_CDR*"));
        shell.window->findChild<QCheckBox *>(QStringLiteral("chkDBGEnableDbg"))->setChecked(true);
        // This line fits the filter's first pattern, I_ALR*,25*, while the next one, A_ESN77,
        // begins like none of the three.
        shell.console.link.AnalyzeCmd(QStringLiteral("I_ALR01,25,x"), true);
        shell.console.link.AnalyzeCmd(QStringLiteral("A_ESN77"), true);
        QCOMPARE(shell.console.debugView->lineCount(), 2);
    }

    // Every page fits a 1280 x 800 screen and keeps all its controls inside the window.
    void fitsTheScreen()
    {
        Shell shell;
        shell.load();
        FrmPRIGroups &window = *shell.window;
        // The minimum size hint is what the layouts need at least, so if it exceeds 1280 x 800 the
        // window can't be shrunk to fit that screen.
        const QSize least = window.minimumSizeHint();
        QVERIFY2(least.width() <= 1280 && least.height() <= 800,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        // Checked at the full screen size and again at the smallest size, where controls are the
        // most likely to be cut off.
        for (const QSize size : {QSize(1280, 800), least}) {
            window.resize(size);
            for (int page = 0; page < FrmPRIGroups::PageCount; ++page) {
                // The keys must stay in the order of the page numbers, because framMenu(page) is
                // inspected right after. Controls of a page that is not showing are passed over,
                // so a new page needs its key at the matching place.
                window.ucToolBar_BtnClick(QStringList{"main", "isdn", "system", "call", "groups",
                                                      "dbg", "hst", "tsl"}[page]);
                // Lets the layout settle after the resize and the page change; before that the
                // controls would still have their old positions.
                QApplication::processEvents();
                const QRect inside = window.rect();
                for (const QWidget *control : window.framMenu(page)->findChildren<QWidget *>()) {
                    if (!control->isVisible())
                        continue;
                    // Positions are relative to a control's parent, so they are mapped to the
                    // window before comparing. An empty rectangle fails too, which catches a
                    // control squeezed to nothing.
                    const QRect placed(control->mapTo(&window, QPoint(0, 0)), control->size());
                    QVERIFY2(inside.contains(placed) && !placed.isEmpty(),
                             qPrintable(control->objectName()));
                }
            }
        }
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
