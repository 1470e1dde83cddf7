/*
 * Fills the gateway monitor with made-up records and saves pictures of its window, cells, panels
 * and colour legend for a person to look at. No expected values are compared here. The monitor
 * tests build a Console and a frmSimStatus on it, feed records through the same entry points that
 * gateway data uses, show the widget and then grab it. Records are applied in order, so a later
 * one decides what a cell shows where two touch the same part.
 */
#include "Screenshots.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "monitor/BChannelPanel.h"
#include "monitor/CellPanel.h"
#include "monitor/ColourChooser.h"
#include "monitor/PortCell.h"
#include "monitor/frmColorLegend.h"
#include "monitor/frmSimStatus.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QtTest>

namespace {

// Empty fields survive the split as empty strings, so the position of a value in the text is its
// position in the record.
void apply(frmSimStatus &monitor, const QString &key, const QString &fields)
{
    monitor.UpdateSimStatus(key, fields.split(u','));
}

// A gateway in service: ports registered, some in calls, one without SIM, one with a PIN
// problem, B-channels in use with causes.
void liveState(frmSimStatus &monitor)
{
    apply(monitor, "SYS", "1.05,2,2,1");
    for (int port = 1; port <= 32; ++port) {
        // Keys are a module digit and a port digit, four ports to a module: port 6 gives 5 / 4 + 1
        // = 2 and 5 % 4 + 1 = 2, so "22".
        const QString key = QStringLiteral("%1%2").arg((port - 1) / 4 + 1).arg((port - 1) % 4 + 1);
        monitor.updateSTS((key + ",23,40,0001" + QString::number(port % 10) + ":2" +
                           QString::number(port % 6) + ",26,,26,,26,,0," +
                           QString::number(8 + port % 20) + ",00101,0,4" +
                           QString::number(port % 10) + ",12")
                              .split(u','));
        // Ports 9, 18 and 27 come out disabled, and the channel is padded to two digits, as in
        // "05".
        apply(monitor, "PRT",
              key + "," + QString::number(port % 9 ? 1 : 0) + "," +
                  QStringLiteral("%1").arg(port, 2, 10, QChar(u'0')));
    }
    // Key "12" becomes "1,2,1,4,00003:12". These come after the status answers so that the calls
    // replace what those left in the cells.
    for (const QString &key : QStringList{"12", "23", "34", "51", "72"})
        apply(monitor, "ALR", QString(key[0]) + "," + key[1] + ",1,4,00003:1" + key[1]);
    apply(monitor, "ALR", "3,1,1,3");
    apply(monitor, "ALR", "4,4,1,26");
    apply(monitor, "ALR", "6,2,2,35");
    apply(monitor, "ALR", "8,3,1,22");
    for (int channel = 1; channel <= 30; ++channel)
        apply(monitor, "BCH", QString::number(channel) + "," + (channel % 7 ? "1" : "0"));
    apply(monitor, "ALR", "0,0,0,101,3,16");
    apply(monitor, "ALR", "0,0,0,100,4,5");
    // The total is summed from the counters in the cells, so it is taken after the last record.
    monitor.totalCounterTick();
}

} // namespace

class TstMonitorShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }

    void monitorWithLiveState()
    {
        Console console;
        frmSimStatus monitor(console);
        liveState(monitor);
        monitor.show();
        saveGrab(monitor, "monitor");
        monitor.bchPanel()->cmdOpenWindow->click();
        saveGrab(monitor, "monitor_bchannels");
    }

    // The longest status text, in a cell that shows a long network name cut short.
    void cellWithTheLongestStatusText()
    {
        Console console;
        frmSimStatus monitor(console);
        monitor.show();
        // Code 38 goes last because its text is the one to be photographed; the earlier records
        // supply the name, registration and signal. Module 2, port 3 is cell 7.
        for (const char *update : {"2,3,1,21,Vodafone UK", "2,3,1,23", "2,3,1,25,20", "2,3,1,38"})
            apply(monitor, "ALR", update);
        saveGrab(*monitor.cell(7), "monitor_cell_longest_status");
    }

    void legend()
    {
        MonitorColors colors = MonitorColors::defaults();
        DialogColourChooser chooser;
        frmColorLegend legend(colors, chooser);
        legend.show();
        saveGrab(legend, "monitor_legend");
    }

    void cellPanel()
    {
        Console console;
        frmSimStatus monitor(console);
        liveState(monitor);
        monitor.show();
        // Both answers below start with this same port key.
        monitor.cellPanel()->portKey = "22";
        monitor.cellPanel()->show();
        monitor.showCells(QString("22,001,1234,5678,12,62,20").split(u','), "CLM");
        // After the key come three groups of six fields, where the CLM answer has one such group.
        monitor.showCells(
            QString("22,001,11,21,31,70,20,001,12,22,32,75,31,001,13,23,33,80,12").split(u','),
            "CLN");
        saveGrab(*monitor.cellPanel(), "monitor_cellpanel");
        saveGrab(monitor, "monitor_with_cells");
    }

    void messagePanel()
    {
        Console console;
        frmSimStatus monitor(console);
        monitor.show();
        monitor.updateSTR(QString("22,3,00012:34,10,4,0,123").split(u','));
        saveGrab(*monitor.messagePanel(), "monitor_statistics");
        saveGrab(monitor, "monitor_with_statistics");
    }
};

// Q_OBJECT in a .cpp needs moc's output included here, after the class it refers to.
QTEST_MAIN(TstMonitorShots)
#include "tst_monitorshots.moc"
