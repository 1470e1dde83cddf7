/*
 * Puts the program's windows into chosen states and saves a picture of each; the checks make sure
 * a state has been reached and do not compare images. For a connected main window, a test starts
 * an emulated gateway, stores the connection settings, builds the console and window, and calls
 * Form_Load, which connects from those settings. Reads finish some time after the call that starts
 * them, so the tests wait for widget contents before grabbing. The splash, connection and
 * statistics pictures need no gateway.
 */
#include "EmulatedTimeSlots.h"
#include "GatewayEmulator.h"
#include "GridHeaderClick.h"
#include "Screenshots.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "cdr/frmStatics.h"
#include "controls/common/ToolBarKey.h"
#include "controls/common/ucProgress.h"
#include "link/Console.h"
#include "link/frmConnectionSelect.h"
#include "mainwin/FrmPRIGroups.h"
#include "mainwin/frmSplash.h"
#include "mainwin/pages/TimeSlotPage.h"
#include "model/AppPaths.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

namespace {

constexpr int StepTime = 30;
constexpr int JobTimeOut = 10000;

// A failed QVERIFY leaves just this helper: the test is marked as failed, but the caller goes on
// to its next line.
void store(const QString &key, const QString &value)
{
    QVERIFY(SettingsFile::store(QStringLiteral("IPConfig"), key, value));
}

// The main window connects to the gateway by itself at start-up.
void connectAtStart(GatewayEmulator &gateway)
{
    QVERIFY(gateway.listen());
    store(QStringLiteral("Auto"), QStringLiteral("1"));
    store(QStringLiteral("LastCon"), QStringLiteral("1"));
    store(QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    store(QStringLiteral("NetPort"), QString::number(gateway.serverPort()));
}

} // namespace

class TstScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshProgramFolder(); }

    // The main window connected to a gateway of 24 ports, on its main page and its system page,
    // and its status strip.
    void mainWindow()
    {
        GatewayEmulator gateway;
        // Marks ports 25 to 32 absent before the window connects, so that it finds ports 1 to 24.
        for (int port = 25; port <= 32; ++port)
            gateway.setPortPresent(port, false);
        connectAtStart(gateway);

        Console console;
        ScriptedPrompter prompter;
        console.prompter.attach(prompter);
        console.strip.run().setTimeOut(StepTime, StepTime);
        FrmPRIGroups window(console);
        window.resize(1280, 800);
        window.Form_Load();
        QTRY_COMPARE_WITH_TIMEOUT(console.strip.run().panelText(QStringLiteral("connect")),
                                  QStringLiteral("Connected        "), JobTimeOut);
        window.tvGroups(0)->expandItem(window.tvGroups(0)->topLevelItem(0));
        saveGrab(window, QStringLiteral("mainwindow"));
        saveGrab(window.statusStrip(), QStringLiteral("statusstrip"));

        // The busy look is staged: the bar gets a fixed label instead of waiting for a real read,
        // and FormEnableProgress(true) ends that state before the ISDN page is opened.
        window.ucToolBar_BtnClick(QStringLiteral("system"));
        window.FormEnableProgress(false);
        console.loadingBar.run().setText(QStringLiteral("Loading System time"));
        saveGrab(window, QStringLiteral("mainwindow-system"));
        window.FormEnableProgress(true);

        window.ucToolBar_BtnClick(QStringLiteral("isdn"));
        QTRY_VERIFY(
            !window.findChild<QLineEdit *>(QStringLiteral("TxtSystemVer"))->text().isEmpty());
        saveGrab(window, QStringLiteral("mainwindow-isdn"));
    }

    // The DELA tab of the connected main window after a sort on "OUT/IN number": the lines with
    // a number from row 1, the row with an extension typed without its number below them.
    void delaTabAfterASort()
    {
        GatewayEmulator gateway;
        // The rows with 255 in the first field are the ones that reach the unlimited grid, in this
        // order: 0215550177, 0215550133, 0215550155.
        gateway.timeSlots().dela = {{"30", "0215550101", "21"},
                                    {"120", "0215550102", "22"},
                                    {"255", "0215550177", "12"},
                                    {"255", "0215550133", "13"},
                                    {"255", "0215550155", "14"}};
        gateway.timeSlots().delaFunction = QStringLiteral("12");
        connectAtStart(gateway);
        Console console;
        ScriptedPrompter prompter;
        console.prompter.attach(prompter);
        FrmPRIGroups window(console);
        window.resize(1280, 800);
        window.Form_Load();
        QTRY_COMPARE_WITH_TIMEOUT(console.strip.run().panelText(QStringLiteral("connect")),
                                  QStringLiteral("Connected        "), JobTimeOut);
        window.ucToolBar_BtnClick(ToolBarKey::TimeSlots);
        auto *page = qobject_cast<TimeSlotPage *>(window.framMenu(7));
        QVERIFY(page);
        page->tabs()->setCurrentIndex(4);
        CoolFlex *unlimited = page->grid(TslTableSink::Grid::DelaUnlimited);
        // Row 3 is the last loaded row. Waiting for it, and then for the bar to go, keeps the load
        // from still running when row 4 is edited.
        QTRY_COMPARE_WITH_TIMEOUT(unlimited->TextMatrix(3, 2), QStringLiteral("0215550155"),
                                  JobTimeOut);
        QTRY_VERIFY_WITH_TIMEOUT(!console.loadingBar.run().isVisible(), JobTimeOut);
        unlimited->setTextMatrix(4, 3, QStringLiteral("15"));
        // Column 2 sorts upwards: 0177, 0133, 0155 becomes 0133, 0155, 0177. Row 4 has an empty
        // number, which a plain ascending text sort would move to the top.
        clickGridHeader(unlimited, 2);
        QCOMPARE(unlimited->TextMatrix(1, 2), QStringLiteral("0215550133"));
        QCOMPARE(unlimited->TextMatrix(3, 2), QStringLiteral("0215550177"));
        QCOMPARE(unlimited->TextMatrix(4, 3), QStringLiteral("15"));
        saveGrab(window, QStringLiteral("mainwindow-dela-sorted"));
    }

    void splash()
    {
        frmSplash splash;
        splash.show();
        saveGrab(splash, QStringLiteral("splash"));
    }

    void connectionDialog()
    {
        ScriptedPrompter prompter;
        frmConnectionSelect dialog(prompter, {QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")});
        dialog.show();
        saveGrab(dialog, QStringLiteral("connectiondialog"));
    }

    // The statistics window showing Monday from a full record (four intervals per SIM, all on
    // Monday), then with its bar in the middle of a read.
    void statisticsWindow()
    {
        Console console;
        for (int i = 0; i < GatewayData::Ports * GatewayData::Slots; ++i) {
            SimRec &sim = console.data.Gateway.Sim[i];
            for (int k = 0; k < 4; ++k) {
                // Starts are six hours apart, shifted by 0 to 2 hours per record. For i = 4 and k
                // = 1 the start is 6 + 1 = 7, giving 07:15 to 10:45. The latest start is 18 + 2 =
                // 20, ending at 23:45, so no interval crosses midnight or overlaps the next.
                const int start = k * 6 + i % 3;
                sim.TimeFrom[k] = QStringLiteral("%1:15").arg(start, 2, 10, QLatin1Char('0'));
                sim.TimeTo[k] = QStringLiteral("%1:45").arg(start + 3, 2, 10, QLatin1Char('0'));
                sim.Days[k][5] = 1;
            }
        }
        // Declared before the window so that it is destroyed after it; a Qt parent deletes the
        // children it still has, and this window lives on the stack.
        QWidget host;
        frmStatics window(console, &host);
        window.show();
        saveGrab(window, QStringLiteral("statistics"));
        window.FormEnableProgress(false);
        console.statsBar.run().setText(QStringLiteral("Loading Port 5   12%"));
        saveGrab(window, QStringLiteral("statistics-loading"));
    }
};

QTEST_MAIN(TstScreenshots)
#include "tst_screenshots.moc"
