#include "SettingsFile.h"
#include "TestPaths.h"
#include "controls/common/BarMode.h"
#include "controls/common/CoolProgressBar.h"
#include "link/Console.h"
#include "monitor/BChannelPanel.h"
#include "monitor/MonitorHost.h"
#include "monitor/PortCell.h"
#include "monitor/frmSimStatus.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList texts(const QWidget &window)
{
    QStringList found;
    for (const QLabel *label : window.findChildren<QLabel *>())
        found << label->text();
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        found << button->text();
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        found << box->title();
    return found;
}

} // namespace

class TstMonitor : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshProgramFolder(); }

    void setUpTexts()
    {
        Console console;
        frmSimStatus monitor(console);
        QCOMPARE(monitor.windowTitle(), QString("Gateway Monitor"));
        QCOMPARE(monitor.size(), QSize(920, 669));
        const QStringList shown = texts(monitor);
        for (const char *text :
             {"Legend", "Hide", "Refresh", "DTMF Dialer", "B-Ch Status", "System Status",
              "Com Port :", "Network  :", "ISDN Line :", "        #     Cause",
              "Total calls minute:", "Loading :", "Version of slave program :", "Gateway ESN:", ">",
              "<", "Close"})
            QVERIFY2(shown.contains(text), text);
        const QPushButton *legend = monitor.findChild<QPushButton *>("cmdColors");
        QCOMPARE(legend->geometry(), QRect(377, 2, 72, 20));
        QCOMPARE(monitor.findChild<QPushButton *>("cmdDTMF")->geometry(), QRect(775, 2, 80, 20));
    }

    void portCellsAndResetButtons()
    {
        Console console;
        frmSimStatus monitor(console);
        const QList<QPair<int, QPoint>> places{
            {1, {26, 69}}, {4, {692, 69}}, {5, {26, 144}}, {32, {692, 594}}};
        for (const auto &[port, place] : places)
            QCOMPARE(monitor.cell(port)->geometry(), QRect(place, QSize(217, 70)));
        for (int port = 1; port <= 32; ++port) {
            const PortCell &cell = *monitor.cell(port);
            QCOMPARE(cell.back(), 12238992u);
            QVERIFY(cell.lblSimClick->isHidden());
            QCOMPARE(cell.tmrAnimation.interval(), 200);
            QVERIFY(!cell.tmrAnimation.isActive());
            QCOMPARE(cell.lblNetwork->text(), QString("NetID:"));
            QCOMPARE(cell.lblLimit->text(), QString("Count:"));
            QCOMPARE(cell.lblBCH->text(), QString("B-Ch #"));
            QCOMPARE(cell.lblStrengthDB->text(), QString("-"));
            QCOMPARE(cell.lblNetBCCH->text(), QString("BTS:"));
        }
        QStringList tags;
        for (int k = 1; k <= 16; ++k) {
            QVERIFY(monitor.resetButton(k)->isHidden());
            tags << monitor.resetButton(k)->property("tag").toString();
        }
        QCOMPARE(tags, (QStringList{"11", "13", "21", "23", "31", "33", "41", "43", "51", "53",
                                    "61", "63", "71", "73", "81", "83"}));
    }

    void bChannelPanel()
    {
        Console console;
        frmSimStatus monitor(console);
        BChannelPanel &panel = *monitor.bchPanel();
        QCOMPARE(panel.geometry(), QRect(-128, 69, 153, 616));
        for (int row = 0; row < 30; ++row) {
            QCOMPARE(panel.lblSTBBch[row]->text(), QString::number(row + 1));
            QCOMPARE(panel.lblSTBBch[row]->y(), 26 + 16 * row);
            QCOMPARE(panel.chkSTBEnable[row]->y(), 26 + 16 * row);
            QCOMPARE(panel.lblSTBCause[row]->y(), 26 + 16 * row);
        }
        for (int press = 0; press < 2; ++press) {
            panel.cmdOpenWindow->click();
            QCOMPARE(panel.x(), 10);
        }
        for (int press = 0; press < 2; ++press) {
            panel.cmdHideWindow->click();
            QCOMPARE(panel.x(), -128);
        }
        QVERIFY(QRect(0, 0, 25, 616).contains(panel.cmdOpenWindow->geometry().translated(-128, 0)));
    }

    void floatingPanelsCentredAndHidden()
    {
        Console console;
        frmSimStatus monitor(console);
        for (QWidget *panel :
             {static_cast<QWidget *>(monitor.messagePanel()), monitor.cellPanel(),
              monitor.dialerPanel(), static_cast<QWidget *>(monitor.progressBar())}) {
            QVERIFY(qAbs(panel->x() - (920 - panel->width()) / 2.0) <= 0.5);
            QVERIFY(qAbs(panel->y() - (669 - panel->height()) / 2.0) <= 0.5);
            QVERIFY(panel->isHidden());
        }
        QCOMPARE(monitor.dialerPanel()->size(), QSize(393, 262));
        QCOMPARE(monitor.cellPanel()->size(), QSize(321, 325));
        QCOMPARE(monitor.messagePanel()->size(), QSize(370, 207));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("active");
        QTest::newRow("black stays") << "0"
                                     << "0";
        QTest::newRow("a colour") << "255"
                                  << "255";
        QTest::newRow("the highest") << "16777215"
                                     << "16777215";
        QTest::newRow("letters") << "abc"
                                 << "12251024";
        QTest::newRow("negative") << "-1"
                                  << "12251024";
        QTest::newRow("too large") << "99999999"
                                   << "12251024";
        QTest::newRow("blank") << " 255"
                               << "12251024";
    }

    void colours()
    {
        QFETCH(QString, stored);
        QFETCH(QString, active);
        QVERIFY(SettingsFile::store("Colors", "PORT_ACTIVE", stored));
        const QStringList before = SettingsFile::stored();
        Console console;
        frmSimStatus monitor(console);
        QCOMPARE(monitor.colors().active, active);
        QCOMPARE(monitor.colors().notActive, QString("12238992"));
        QCOMPARE(monitor.colors().connected, QString("8840850"));
        QCOMPARE(monitor.colors().problem, QString("1101823"));
        QCOMPARE(SettingsFile::stored(), before);
    }

    void defaultColoursWriteNothing()
    {
        Console console;
        frmSimStatus monitor(console);
        QCOMPARE(monitor.colors(), MonitorColors::defaults());
        QVERIFY(!QFile::exists(AppPaths::settingsFile()));
    }

    // The host loads the window on the first update, hides it on the close box with its
    // panels, and a reset brings back a window in its set-up state.
    void lifecycle()
    {
        Console console;
        MonitorHost host(console);
        QVERIFY(!host.isLoaded());
        console.monitorCaptions->setClockCaptions({"12", "30", "00", "19/12/2026"});
        console.monitorCaptions->setSysStatus("caption");
        QVERIFY(!host.isLoaded());
        QCOMPARE(console.monitorCaptions->clockCaptions(), ClockCaptions{});

        console.monitor->UpdateSimStatus("ALR", {"2", "3", "1", "23"});
        QVERIFY(host.isLoaded());
        QCOMPARE(host.instance().cell(7)->lblMsg->text(), QString("REGISTERED"));
        console.monitorCaptions->setClockCaptions({"12", "30", "00", "19/12/2026"});
        QCOMPARE(console.monitorCaptions->clockCaptions().minute, QString("30"));

        host.show();
        frmSimStatus &shown = host.instance();
        QVERIFY(shown.isVisible());
        shown.cellPanel()->show();
        shown.dialerPanel()->show();
        shown.close();
        QVERIFY(!shown.isVisible());
        QVERIFY(shown.cellPanel()->isHidden());
        QVERIFY(shown.dialerPanel()->isHidden());
        QCOMPARE(&host.instance(), &shown);
        console.monitor->UpdateSimStatus("ALR", {"2", "3", "1", "4", "00001:00"});
        QCOMPARE(shown.cell(7)->lblMsg->text(), QString("MS CONNECTED"));
        host.show();
        QCOMPARE(shown.cell(7)->lblMsg->text(), QString("MS CONNECTED"));
        shown.findChild<QPushButton *>("cmdClose")->click();
        QVERIFY(!shown.isVisible());

        CoolProgressRun &bar = console.monitorBar.run();
        bar.setVisible(true);
        bar.StartProgress(BarMode::Refresh, 300, 32);
        host.unload();
        QVERIFY(!host.isLoaded());
        QVERIFY(!bar.isVisible());
        QVERIFY(!bar.timerEnabled(BarMode::Refresh));
        console.monitor->UpdateSimStatus("ALR", {"2", "4", "1", "40"});
        QCOMPARE(host.instance().cell(7)->lblMsg->text(), QString());
        QCOMPARE(host.instance().cell(8)->lblMsg->text(), QString("SIM ready"));
        QVERIFY(!host.instance().isVisible());
    }

    void barFollowsItsRun()
    {
        Console console;
        frmSimStatus monitor(console);
        console.monitorBar.run().setVisible(true);
        QVERIFY(!monitor.progressBar()->isHidden());
        console.monitorBar.run().setVisible(false);
        QVERIFY(monitor.progressBar()->isHidden());
    }
};

QTEST_MAIN(TstMonitor)
#include "tst_monitor.moc"
