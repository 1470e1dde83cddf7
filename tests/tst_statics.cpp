/*
 * Drives the SIM statistics chart from button click to drawn lines, with an emulated gateway at
 * the far end of the link. A read queues R_SIM requests, the console's pump sends them one at a
 * time while a progress bar's timer paces the repeats, and the answers fill the gateway data from
 * which the chart computes its lines. Tests look at three traces of this: the lines sent, the
 * message boxes shown and the lines drawn. The rig holding all of it is built anew for each test,
 * and the link stays down until a test connects it.
 */
#include "PumpNotices.h"
#include "PumpRig.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "cdr/SimChartModel.h"
#include "cdr/frmStatics.h"
#include "controls/buttons/ucButtons_H.h"
#include "controls/common/CoolProgressBar.h"
#include "link/Console.h"
#include "mainwin/FrmPRIGroups.h"
#include "monitor/BgrColor.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using SimChartModel::Line;
using Entries = QList<QPair<QString, QString>>;

// A SIM answer whose interval 0 runs from 08:30 to 17:15 on Monday only.
QString simAnswer(const QString &key)
{
    // The key is the rest of the request after R_SIM, so R_SIM111 is answered by A_SIM111. The
    // interval packs minutes before hours: 30 08 15 17 reads as 08:30 to 17:15, and the 2 behind
    // it selects Monday.
    return QStringLiteral("A_SIM") + key +
           QStringLiteral(",0501,,,1,200,,0,15,0,0,30081517,2,00000000,0,00000000,0,00000000,0,0");
}

// The colour dialog as the test's operator answers it; an invalid colour is a Cancel.
struct ScriptedChooser : ColourChooser
{
    QColor choose(const QColor &, QWidget *) override { return next; }
    // Default-constructed and therefore invalid, so a test that sets nothing answers Cancel. The
    // value stays in force for later dialogs until a test changes it.
    QColor next;
};

// The statistics window on the console, beside an emulated gateway that answers every SIM read
// at once unless a test silences it; the window's parent carries the main window's icon.
struct Rig : PumpRig
{
    Rig()
    {
        recordSends();
        QPixmap icon(16, 16);
        icon.fill(Qt::magenta);
        host.setWindowIcon(QIcon(icon));
        // The host owns the window. Both go before the base class part of the rig, so the console
        // the window refers to is still there when the window is destroyed.
        window = new frmStatics(console, &host);
        window->setColourChooser(chooser);
        gateway.setAnswer(QStringLiteral("R_SIM"),
                          [](const QString &key) { return QStringList{simAnswer(key)}; });
    }

    // Only ports given are present.
    void presentPorts(const QList<int> &ports)
    {
        // Ports count from 1 in the tests and in the captions, but from 0 in the module array,
        // hence i + 1. Ports left out are marked ERR rather than left empty, because an empty type
        // means the presence is not yet known and the port is read all the same.
        for (int i = 0; i < GatewayData::Ports; ++i)
            console.data.Gateway.Module[i].ModuleType =
                ports.contains(i + 1) ? QStringLiteral("GSM") : QStringLiteral("ERR");
    }
    void silence()
    {
        // An empty list means the request still arrives but nothing comes back, so the pump falls
        // into its repeats.
        gateway.setAnswer(QStringLiteral("R_SIM"), [](const QString &) { return QStringList{}; });
    }
    CoolProgressRun &bar() { return console.statsBar.run(); }
    // Ticks the bar until its next step, without the event loop; false when none came.
    bool step()
    {
        // The spy is new on each call, so it counts only steps made here. The loop stops at the
        // first step, when the run's timer is switched off, or after 1000 ticks, which keeps a
        // stalled bar from hanging the test. A step that also ends the run still returns true,
        // since the spy decides the result.
        QSignalSpy steps(&bar(), &CoolProgressRun::progressTime);
        for (int t = 0; t < 1000 && steps.isEmpty() && bar().timerEnabled(3); ++t)
            bar().tick(3);
        return !steps.isEmpty();
    }
    // Computed from the gateway data as it stands now, so comparing it with drawn() tells whether
    // the chart matches the current data.
    QList<Line> day(int d) const { return SimChartModel::dayLines(console.data.Gateway, d); }
    // A reference to the chart's own list, which changes with the next drawing; a test that
    // compares before and after has to take a copy.
    const QList<Line> &drawn() const { return window->picDraw().lines(); }
    // A read is over only when the bar is hidden and its timer is off, so a bar left in either
    // state still counts as reading.
    bool reading() { return bar().isVisible() || bar().timerEnabled(3); }

    QWidget host;
    ScriptedChooser chooser;
    frmStatics *window = nullptr;
};

QStringList simKeys(const QString &port)
{
    // The port is given as module and channel digits: "12" gives R_SIM121 to R_SIM124, one request
    // per SIM.
    QStringList keys;
    for (int s = 1; s <= 4; ++s)
        keys << QStringLiteral("R_SIM") + port + QString::number(s);
    return keys;
}

} // namespace

// Each test works through the shared rig pointer. Most set the gateway data, the presence list or
// the silence first, then show the window, since showing it draws Monday from the data present at
// that moment.
class TstStatics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup()
    {
        // The rig goes first, so no window or link of the finished test is alive while the program
        // folder is renewed. The order matters because the legend colours are kept in settings
        // that outlast a window.
        rig.reset();
        freshProgramFolder();
    }

    void loadShowsGridLegendAndMonday()
    {
        // Module 2, channel 1 is port 5, with four channels to a module; the last index is SIM 2.
        // The data must be in place before show(), which draws it.
        rig->console.data.Gateway.sim(2, 1, 2).TimeFrom[0] = QStringLiteral("08:30");
        rig->console.data.Gateway.sim(2, 1, 2).TimeTo[0] = QStringLiteral("17:15");
        rig->console.data.Gateway.sim(2, 1, 2).Days[0][SimChartModel::Monday] = 1;
        rig->window->show();
        frmStatics &w = *rig->window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Statistics "));
        // Compared as images because QIcon has no equality operator.
        QCOMPARE(w.windowIcon().pixmap(16).toImage(), rig->host.windowIcon().pixmap(16).toImage());
        QStringList names;
        QStringList texts;
        for (const SimChart::Caption &caption : w.picDraw().captions()) {
            names << caption.name;
            texts << caption.text;
        }
        QStringList expectedNames;
        QStringList expectedTexts;
        for (int h = 1; h <= 23; ++h) {
            expectedNames << QStringLiteral("lblX%1").arg(h);
            expectedTexts << QString::number(h);
        }
        for (int j = 1; j <= 32; ++j) {
            expectedNames << QStringLiteral("lblY%1").arg(j);
            expectedTexts << QString::number(j);
        }
        QCOMPARE(names, expectedNames << QStringLiteral("Label2"));
        QCOMPARE(texts, expectedTexts << QStringLiteral("X : Sim active time , Y : Port number"));
        // Captions 0 to 22 are the hours, so index 4 is hour 5, at 350 units per hour from the
        // left edge at 555. The ports follow from index 23, so 23 + 4 is port 5, four rows of 245
        // below the top.
        QCOMPARE(w.picDraw().captions().at(4).at, QPoint(555 + 350 * 5, 345));
        QCOMPARE(w.picDraw().captions().at(23 + 4).at, QPoint(315, 555 + 245 * 4 + 60));
        // Stored colours have blue in the high byte, so these are red, green, yellow and blue for
        // SIM 1 to 4.
        const QList<unsigned> defaults{0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(BgrColor::toBgr(w.legendColour(i)), defaults[i]);
        // 08:30 is 555 + 350 * 8.5 = 3530 and 17:15 is 555 + 350 * 17.25 = 6592.5, cut to 6592.
        // The height is 555 + 245 * 4 for port 5 plus 50 * 2 for SIM 2, which gives 1635; the
        // final 2 is the SIM.
        QVERIFY(rig->drawn().contains(Line{3530, 6592, 1635, 2}));
        QCOMPARE(rig->drawn(), rig->day(SimChartModel::Monday));
        QVERIFY(!w.prgLoading().isVisible());
        // Showing the window draws from data already held and sends no request.
        QVERIFY(rig->sent.lines.isEmpty());
    }

    void dayButtonsDrawTheirDayAndRefreshDrawsMonday()
    {
        rig->console.data.Gateway.sim(1, 1, 1).TimeFrom[0] = QStringLiteral("01:00");
        rig->console.data.Gateway.sim(1, 1, 1).TimeTo[0] = QStringLiteral("02:00");
        rig->console.data.Gateway.sim(1, 1, 1).Days[0][2] = 1; // Thursday
        rig->window->show();
        const QStringList names{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};
        int left = -1;
        for (int place = 0; place < 7; ++place) {
            // DayOrder turns a place on the screen into the day index used by the data, where
            // Thursday is 2. The buttons must run from left to right in week order although their
            // indexes do not.
            ucButtons_H *button = rig->window->cmdDay(SimChartModel::DayOrder[place]);
            QCOMPARE(button->Caption(), names[place]);
            QCOMPARE(button->Mode(), 0);
            QVERIFY(button->x() > left);
            left = button->x();
        }
        // A press without a release, and with the right button, is already enough to draw the day,
        // and the button does not stay down afterwards.
        QTest::mousePress(rig->window->cmdDay(2), Qt::RightButton);
        QCOMPARE(rig->drawn(), rig->day(2));
        QVERIFY(rig->drawn().contains(Line{905, 1255, 605, 1}));
        QCOMPARE(rig->window->cmdDay(2)->Value(), false);
        rig->window->findChild<QPushButton *>(QStringLiteral("cmdRefresh"))->click();
        QCOMPARE(rig->drawn(), rig->day(SimChartModel::Monday));
        QVERIFY(!rig->drawn().contains(Line{905, 1255, 605, 1}));
    }

    void chosenColourIsStoredAndShownAgain()
    {
        rig->window->show();
        rig->chooser.next = QColor(0x12, 0x34, 0x56);
        rig->window->cmdLegend(1)->click();
        // Legend index 1 is stored under COL2, as a decimal number with the bytes reversed: red
        // 0x12, green 0x34, blue 0x56 become 0x563412.
        QCOMPARE(SettingsFile::read(QStringLiteral("STA"), QStringLiteral("COL2")),
                 QString::number(0x563412));
        QCOMPARE(rig->window->legendColour(1), QColor(0x12, 0x34, 0x56));
        // The chart keeps its colours until the next drawing.
        QCOMPARE(rig->window->picDraw().lineColours()[1], QColor(Qt::green));
        // An invalid colour is a Cancel, so nothing may be written for the third legend and it
        // keeps its yellow.
        rig->chooser.next = QColor();
        rig->window->cmdLegend(2)->click();
        QVERIFY(SettingsFile::read(QStringLiteral("STA"), QStringLiteral("COL3")).isEmpty());
        // Settings are read when the window is shown, and show() does nothing on a visible window,
        // so it has to be closed first. The stored -5 is no colour and falls back to the default
        // red, while the valid COL2 comes back in both legend and chart.
        rig->window->close();
        QVERIFY(SettingsFile::store(QStringLiteral("STA"), QStringLiteral("COL1"), "-5"));
        rig->window->show();
        QCOMPARE(rig->window->legendColour(0), QColor(Qt::red));
        QCOMPARE(rig->window->legendColour(1), QColor(0x12, 0x34, 0x56));
        QCOMPARE(rig->window->picDraw().lineColours()[1], QColor(0x12, 0x34, 0x56));
        QCOMPARE(rig->window->legendColour(2), QColor(Qt::yellow));
    }

    void launcherShowsOneModelessWindow()
    {
        // The launcher gets a console of its own, apart from the rig's, whose chart hangs under
        // another parent and so is not counted among this window's children.
        Console console;
        ScriptedPrompter prompter;
        console.prompter.attach(prompter);
        FrmPRIGroups main(console);
        main.setWindowIcon(rig->host.windowIcon());
        auto *launcher = main.findChild<QPushButton *>(QStringLiteral("cmdShowTimeTable"));
        QCOMPARE(launcher->text(), QStringLiteral("Show time table chart"));
        QCOMPARE(launcher->parentWidget(), main.findChild<QFrame *>(QStringLiteral("framTOP")));
        launcher->click();
        frmStatics &chart = main.statics();
        QVERIFY(chart.isVisible() && chart.isWindow());
        QCOMPARE(chart.windowModality(), Qt::NonModal);
        QCOMPARE(chart.windowIcon().pixmap(16).toImage(), main.windowIcon().pixmap(16).toImage());
        launcher->click();
        QCOMPARE(main.findChildren<frmStatics *>().size(), 1);
    }

    void linkDownGivesTheNotice()
    {
        rig->window->show();
        rig->window->cmdGetSimData_Click();
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text, NotConnected);
        QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("info"));
        QVERIFY(!rig->reading());
    }

    void twoPortsAreReadThenMondayDrawn()
    {
        QVERIFY(rig->connectLink());
        rig->presentPorts({1, 2});
        rig->window->show();
        QStringList texts;
        connect(&rig->bar(), &CoolProgressRun::textChanged,
                [&texts](const QString &text) { texts << text; });
        rig->window->cmdGetSimData_Click();
        QCOMPARE(rig->bar().text(), QStringLiteral("Loading Port 1"));
        QVERIFY(rig->window->prgLoading().isVisible());
        QCOMPARE(rig->bar().writeStop, 12);
        QTRY_VERIFY(!rig->reading());
        // Requests go out port by port and SIM by SIM, and an answered one is not repeated, so
        // what was sent and what the gateway received are the same eight lines.
        QCOMPARE(rig->sent.lines, simKeys("11") + simKeys("12"));
        QCOMPARE(rig->gateway.receivedLines(), simKeys("11") + simKeys("12"));
        // The share counts answered requests out of eight, beside the port now being asked: 1 of 8
        // is 12.5, shown as 12, 4 of 8 is 50, and 7 of 8 is 87.5, shown as 88. Both halves go to
        // the even number.
        QVERIFY(texts.contains(QStringLiteral("Loading Port 1   12%")));
        QVERIFY(texts.contains(QStringLiteral("Loading Port 2   50%")));
        QVERIFY(texts.contains(QStringLiteral("Loading Port 2   88%")));
        QVERIFY(!rig->window->prgLoading().isVisible());
        QCOMPARE(rig->drawn(), rig->day(SimChartModel::Monday));
        // These are the lines of port 2, whose row starts 245 below port 1: 555 + 245 = 800, plus
        // 50 per SIM.
        for (int s = 1; s <= 4; ++s)
            QVERIFY(rig->drawn().contains(Line{3530, 6592, 800 + 50 * s, s}));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void unansweredFirstRequestIsQuestioned_data()
    {
        QTest::addColumn<Prompter::Button>("choice");
        QTest::newRow("Yes") << Prompter::Yes;
        QTest::newRow("No") << Prompter::No;
    }
    void unansweredFirstRequestIsQuestioned()
    {
        QFETCH(Prompter::Button, choice);
        QVERIFY(rig->connectLink());
        rig->presentPorts({5});
        rig->silence();
        rig->window->show();
        rig->window->cmdGetSimData_Click();
        QCOMPARE(rig->bar().timerInterval(3) * rig->bar().writeStop, 1000);
        QCOMPARE(rig->sent.lines, QStringList{"R_SIM211"});
        // The click sent the request once and each of these two steps repeats it, making three.
        // Only the third step gives up and asks, so the operator's answer has to be scripted
        // before it.
        QVERIFY(rig->step());
        QVERIFY(rig->step());
        QCOMPARE(rig->sent.lines, QStringList(3, QStringLiteral("R_SIM211")));
        QVERIFY(rig->prompter.boxes.isEmpty());
        rig->prompter.answer({choice});
        QVERIFY(rig->step());
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text, GoOn);
        QCOMPARE(rig->prompter.boxes[0].buttons, Prompter::Yes | Prompter::No);
        QCOMPARE(rig->prompter.boxes[0].title, QString()); // the application's title
        if (choice == Prompter::Yes) {
            // Yes gives up this SIM alone and goes on with the next; No drops the rest of the
            // queue without sending anything more.
            QCOMPARE(rig->sent.lines.last(), QStringLiteral("R_SIM212"));
            QVERIFY(rig->reading());
        } else {
            QCOMPARE(rig->sent.lines.size(), 3);
            QVERIFY(!rig->reading());
        }
    }

    void unansweredLastRequestEndsTheRead()
    {
        QVERIFY(rig->connectLink());
        rig->silence();
        int ends = 0;
        // With a single request queued there is nothing left to go on with, so the pump shows a
        // plain notice instead of the question. The callback must run exactly once even though the
        // read failed.
        QVERIFY(rig->console.readPump.startStatsRead({{"R_SIM111", "Port 1"}}, [&] { ++ends; }));
        for (int i = 0; i < 3; ++i)
            QVERIFY(rig->step());
        QCOMPARE(rig->sent.lines, QStringList(3, QStringLiteral("R_SIM111")));
        QCOMPARE(rig->prompter.boxes.size(), 1);
        QCOMPARE(rig->prompter.boxes[0].text, CheckConnection);
        QCOMPARE(rig->prompter.boxes[0].buttons, int(Prompter::Ok));
        QVERIFY(!rig->reading());
        QCOMPARE(ends, 1);
    }

    void absentOrUnknownPorts()
    {
        QVERIFY(rig->connectLink());
        rig->presentPorts({});
        rig->window->show();
        rig->window->cmdGetSimData_Click();
        QVERIFY(rig->sent.lines.isEmpty());
        QVERIFY(rig->prompter.boxes.isEmpty());
        QVERIFY(!rig->reading());
        // Before the presence list every SIM is asked for; closing ends the read.
        for (ModuleRec &module : rig->console.data.Gateway.Module)
            module.ModuleType.clear();
        rig->silence();
        rig->window->cmdGetSimData_Click();
        // 32 ports with four SIMs each make 128 requests; the last is module 8, channel 4, SIM 4,
        // which is port 32.
        QCOMPARE(rig->console.readQueue.Count, 128);
        QCOMPARE(rig->console.readQueue.Items.last().Command(), QStringLiteral("R_SIM844"));
        QCOMPARE(rig->console.readQueue.Items.last().Description(), QStringLiteral("Port 32"));
        QVERIFY(rig->reading());
        rig->window->close();
        QVERIFY(!rig->reading());
        QCOMPARE(rig->sent.lines, QStringList{"R_SIM111"});
    }

    void windowGoneEndsItsRead()
    {
        QVERIFY(rig->connectLink());
        rig->presentPorts({1});
        rig->silence();
        rig->window->show();
        rig->window->cmdGetSimData_Click();
        QVERIFY(rig->reading());
        // Deleting the window takes it out of the host's children, so the host will not delete it
        // again. The pointer is cleared because the rig lives on until cleanup.
        delete rig->window;
        rig->window = nullptr;
        QVERIFY(!rig->reading());
        QVERIFY(!rig->step());
    }

    void eitherWindowsReadEndsTheOthers()
    {
        QVERIFY(rig->connectLink());
        rig->presentPorts({1});
        rig->silence();
        rig->window->show();
        rig->window->cmdGetSimData_Click();
        const QList<Line> before = rig->drawn();
        CoolProgressRun &loading = rig->console.loadingBar.run();
        // The pump serves one read at a time, so starting either kind ends the other, its bar and
        // timer included. The chart's request is sent afresh on the second click, not resumed.
        QVERIFY(rig->console.readPump.startRead({{"R_MOD11", "Port 1"}}));
        QVERIFY(!rig->reading());
        QVERIFY(loading.isVisible() && loading.timerEnabled(3));
        QCOMPARE(rig->drawn(), before);
        rig->window->cmdGetSimData_Click();
        QVERIFY(!loading.isVisible() && !loading.timerEnabled(3));
        QVERIFY(rig->reading());
        QCOMPARE(rig->sent.lines, (QStringList{"R_SIM111", "R_MOD11", "R_SIM111"}));
        QVERIFY(rig->page.calls.isEmpty());
    }

    void chartReadLeavesTheCallRecordPauseAndLateAnswersUndrawn()
    {
        QVERIFY(rig->connectLink());
        rig->presentPorts({1});
        rig->window->show();
        // A call-record run held by a write-type job.
        CoolProgressRun &cdr = rig->console.cdrBar.run();
        cdr.StartProgress(3, 1000, 10);
        cdr.PauseProgress(true);
        rig->window->cmdGetSimData_Click();
        QTRY_VERIFY(!rig->reading());
        // The chart's read has its own bar, so finishing it must neither resume the paused run nor
        // start its timer.
        QVERIFY(cdr.g_Pause && !cdr.timerEnabled(3));
        const QList<Line> drawn = rig->drawn();
        // Sent by the gateway with no request open. The data takes it in, 00 10 00 11 being 10:00
        // to 11:00, but the chart stays as it was until refreshed, when the line runs from 555 +
        // 350 * 10 = 4055 to 4405.
        rig->gateway.sendLine(
            QStringLiteral("A_SIM111,0501,,,1,200,,0,15,0,0,00100011,2,00000000,0,00000000,0,"
                           "00000000,0,0"));
        QTRY_COMPARE(rig->console.data.Gateway.sim(1, 1, 1).TimeFrom[0], QStringLiteral("10:00"));
        QCOMPARE(rig->drawn(), drawn);
        rig->window->cmdRefresh_Click();
        QVERIFY(rig->drawn().contains(Line{4055, 4405, 605, 1}));
    }

private:
    std::unique_ptr<Rig> rig;
};

// Widgets need a QApplication, which the generated main creates. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstStatics)
#include "tst_statics.moc"
