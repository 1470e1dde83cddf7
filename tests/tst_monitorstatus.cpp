/*
 * Checks the monitor by feeding it gateway records as text and reading back what its cells,
 * B-channel rows, lamps and labels then hold. Most checks go through tables: apply() splits
 * "KEY:f0,f1" into a record, and probe() turns a name such as "7.msg" or "row5.cause" into the
 * shown value as text, so a row needs just two string lists. Tests that need a window build their
 * own Console and frmSimStatus, so no state passes from one table row to the next. The rest check
 * the building of records from a status answer, painting, tooltips, the call statistics and the
 * level meter.
 */
#include "PaintCounter.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "monitor/BChannelPanel.h"
#include "monitor/LevelMeter.h"
#include "monitor/PortCell.h"
#include "monitor/SimStatistics.h"
#include "monitor/StatusTexts.h"
#include "monitor/StsRecords.h"
#include "monitor/frmSimStatus.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// The names are indexed by the enum's number, so their order has to follow the order of Lamp's
// values.
QString lampName(Lamp lamp)
{
    static const QStringList names{"none", "red", "yellow", "green"};
    return names.at(int(lamp));
}

// "KEY:f0,f1,..." as one update; "<end>" stands as it does in the parser's lists.
void apply(frmSimStatus &monitor, const QString &update)
{
    // The split is at the first colon because counters contain colons too: "ALR:1,3,1,4,00000:10"
    // keeps "00000:10" whole as its last field. "SYS:" yields a list with one empty field, not an
    // empty list.
    const qsizetype colon = update.indexOf(u':');
    monitor.UpdateSimStatus(update.left(colon), update.mid(colon + 1).split(u','));
}

QString cellProbe(const PortCell &cell, const QString &what)
{
    // The values are lambdas so that just the requested one is evaluated. They capture the cell by
    // reference, which holds because the table is used up within this call. Booleans read as "1"
    // or "0".
    const QHash<QString, std::function<QString()>> probes{
        {"msg", [&] { return cell.lblMsg->text(); }},
        {"number", [&] { return cell.lblMsgNumber->text(); }},
        {"limit", [&] { return cell.lblLimit->text(); }},
        {"caption", [&] { return cell.lblBCH->text(); }},
        {"captionColour", [&] { return cell.lblBCH->colour().name(); }},
        {"enabled", [&] { return QString::number(cell.chkSTPEnable->isChecked()); }},
        {"simLamp", [&] { return lampName(cell.simLamp()); }},
        {"netLamp", [&] { return lampName(cell.netLamp()); }},
        {"simTip", [&] { return cell.imgStatusSim->toolTip(); }},
        {"netTip", [&] { return cell.imgStatusNet->toolTip(); }},
        {"back", [&] { return QString::number(cell.back()); }},
        {"sim", [&] { return cell.LblSIM_num->text(); }},
        {"status", [&] { return cell.statusPicture(); }},
        {"antenna", [&] { return cell.antennaPicture(); }},
        {"signal", [&] { return cell.lblStrengthDB->text(); }},
        {"bts", [&] { return cell.lblNetBCCH->text(); }},
        {"netid", [&] { return cell.lblNetworkID->text(); }},
        {"bold", [&] { return QString::number(cell.lblNetworkID->font().bold()); }},
        {"animating", [&] { return QString::number(cell.isAnimating()); }},
        {"rmhm", [&] { return cell.lblRM_HM->text(); }},
        {"mark", [&] { return cell.callMark; }},
    };
    // An unknown name gives "?", so a mistyped probe in the records table fails its comparison. In
    // a before-and-after snapshot it would go unnoticed, since "?" equals "?".
    return probes.value(what, [] { return QStringLiteral("?"); })();
}

QString windowProbe(frmSimStatus &monitor, const QString &what)
{
    BChannelPanel &bch = *monitor.bchPanel();
    if (what.startsWith("row")) {
        // Rows count from 1 in probe names and from 0 in the panel: "row5.cause" splits into "5"
        // and "cause" and reads index 4. A part other than colour or cause reads the checkbox.
        const QStringList parts = what.mid(3).split(u'.');
        const int row = parts[0].toInt() - 1;
        if (parts[1] == "colour")
            return QString::number(bch.rowColour(row));
        if (parts[1] == "cause")
            return bch.lblSTBCause[row]->text();
        return QString::number(bch.chkSTBEnable[row]->isChecked());
    }
    if (what.startsWith("lamp.")) {
        // The position in this list is the lamp number passed to systemLamp(), so the order
        // matters: com 0, net 1, isdn 2.
        const QStringList lamps{"com", "net", "isdn"};
        return lampName(bch.systemLamp(lamps.indexOf(what.mid(5))));
    }
    if (what == "meter")
        return QString::number(monitor.findChild<LevelMeter *>()->litBars());
    // A name not handled above ends here as the slave version. Both labels are found by object
    // name, so renaming one in the window breaks this lookup.
    return monitor.findChild<QLabel *>(what == "loading" ? "lblLoading" : "lblSlaveVer")->text();
}

QString probe(frmSimStatus &monitor, const QString &what)
{
    // A leading number selects a cell: "7.bts" asks cell 7 for "bts". "row5.cause" and "lamp.com"
    // fail the number conversion and go to the window. "meter" has no dot, so the position is -1
    // and left(-1) returns the whole name.
    const qsizetype dot = what.indexOf(u'.');
    bool isPort = false;
    const int port = what.left(dot).toInt(&isPort);
    return isPort ? cellProbe(*monitor.cell(port), what.mid(dot + 1)) : windowProbe(monitor, what);
}

// Every visible state of the window as one text, to show that a record changed nothing.
QString snapshot(frmSimStatus &monitor)
{
    // A probe added to cellProbe() takes part in the comparison only if it is listed here as well.
    static const QStringList cellProbes{"msg",     "number",  "limit",   "caption", "captionColour",
                                        "enabled", "simLamp", "netLamp", "simTip",  "netTip",
                                        "back",    "sim",     "status",  "antenna", "signal",
                                        "bts",     "netid",   "rmhm",    "mark"};
    QStringList state;
    for (int port = 1; port <= 32; ++port) {
        for (const QString &what : cellProbes)
            state << probe(monitor, QStringLiteral("%1.%2").arg(port).arg(what));
    }
    for (int row = 1; row <= 30; ++row) {
        for (const char *what : {"colour", "cause", "enabled"})
            state << probe(monitor, QStringLiteral("row%1.%2").arg(row).arg(what));
    }
    for (const char *what : {"lamp.com", "lamp.net", "lamp.isdn", "loading", "meter", "slave"})
        state << probe(monitor, what);
    return state.join(u'|');
}

// Cell background colours as decimal text, so that they can be joined straight onto "7.back=" in
// the expected lists.
const QString NotActive = "12238992";
const QString Active = "12251024";
const QString Connected = "8840850";
const QString Problem = "1101823";

} // namespace

class TstMonitorStatus : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, before the first test.
    void initTestCase() { freshProgramFolder(); }

    void records_data()
    {
        QTest::addColumn<QStringList>("updates");
        QTest::addColumn<QStringList>("expected"); // "probe=value"

        // The first SYS field sets no lamp. The next three are com, net and ISDN, with 2 for
        // green, 1 for yellow and 0 for red.
        QTest::newRow("system lamps")
            << QStringList{"SYS:x,2,0,1"}
            << QStringList{"lamp.com=green", "lamp.net=red", "lamp.isdn=yellow"};
        // The second record carries 3, the end marker and an empty field as its three states, and
        // the lamps still show the first record.
        QTest::newRow("system lamp state 3 or none keeps the lamp")
            << QStringList{"SYS:x,2,0,1", "SYS:x,3,<end>,"}
            << QStringList{"lamp.com=green", "lamp.net=red", "lamp.isdn=yellow"};
        // Port key 23 is module 2, port 3, which is cell (2 - 1) * 4 + 3 = 7. Channels 31 and 32
        // are shown as RESERVED1 and RESERVED2 in place of a B-channel number.
        QTest::newRow("reserved port enabled")
            << QStringList{"PRT:23,1,31"}
            << QStringList{"7.enabled=1", "7.caption=Port #7 (RESERVED1)",
                           "7.captionColour=#000000"};
        QTest::newRow("reserved port disabled")
            << QStringList{"PRT:23,1,31", "PRT:23,0,32"}
            << QStringList{"7.enabled=0", "7.caption=Port #7 (RESERVED2)",
                           "7.captionColour=#ff0000"};
        // State 3 enables the port just as 1 does, and the channel is shown as the text received,
        // with its leading zero.
        QTest::newRow("port caption as received")
            << QStringList{"PRT:11,3,05"}
            << QStringList{"1.enabled=1", "1.caption=Port #1,  B-Ch #05"};
        // Empty trailing fields leave the caption ending in "#", and a state that is not a digit
        // counts as disabled.
        QTest::newRow("monitor record with no channel, state not a digit")
            << QStringList{"PRT:84,1,,,,,", "PRT:83,x,,,,,"}
            << QStringList{"32.enabled=1", "32.caption=Port #32,  B-Ch #", "31.enabled=0",
                           "31.captionColour=#ff0000"};
        QTest::newRow("B-channels 1 and 30")
            << QStringList{"BCH:1,1", "BCH:30,0"}
            << QStringList{"row1.enabled=1", "row1.colour=13434823", "row30.enabled=0",
                           "row30.colour=13022150"};
        // Unlike the channel in a port caption, this one is read as a number, so "05" finds row 5.
        QTest::newRow("B-channel written 05")
            << QStringList{"BCH:05,1"} << QStringList{"row5.enabled=1"};
        // Records addressed 0,0,0 concern the system and not a cell. Their fourth field is then a
        // system code, and each of these three codes drives a different lamp.
        QTest::newRow("system alarm lamps")
            << QStringList{"ALR:0,0,0,010", "ALR:0,0,0,021", "ALR:0,0,0,032"}
            << QStringList{"lamp.isdn=green", "lamp.com=green", "lamp.net=red"};
        // The fifth field is the row and the sixth the cause. Row 5 keeps the 16 from code 101,
        // while row 6 has an empty cause and another colour once code 140 has followed 115.
        QTest::newRow("cause and its clearing")
            << QStringList{"ALR:0,0,0,101,5,16", "ALR:0,0,0,115,6,17", "ALR:0,0,0,140,6"}
            << QStringList{"row5.cause=16", "row5.colour=13434823",
                           "row6.cause=", "row6.colour=16760748"};
        // The two codes give their numbers in opposite order: 100 has the channel and then the
        // port (12, 7), 120 has the port and then the channel (8, 13).
        QTest::newRow("captions by 100 and 120")
            << QStringList{"ALR:0,0,0,100,12,7", "ALR:0,0,0,120,8,13"}
            << QStringList{"7.caption=Port #7,  B-Ch #12", "8.caption=Port #8,  B-Ch #13"};
        // OK gives the row the same colour as an enabled channel but leaves its checkbox unticked.
        // With ERROR the row colour is 0.
        QTest::newRow("116 only with OK")
            << QStringList{"ALR:0,0,0,116,5,1,OK", "ALR:0,0,0,116,6,1,ERROR"}
            << QStringList{"row5.colour=13434823", "row5.enabled=0", "row6.colour=0"};
        // Code 136 addresses a port by its key, not by its number: 23 is cell 7 and 24 is cell 8.
        // The red caption goes with a checkbox that stays ticked, so here colour and checkbox
        // disagree.
        QTest::newRow("136 colours the caption only")
            << QStringList{"PRT:23,1,05", "ALR:0,0,0,136,23,0,OK", "ALR:0,0,0,136,24,0,ERROR"}
            << QStringList{"7.captionColour=#ff0000", "7.caption=Port #7,  B-Ch #05", "7.enabled=1",
                           "8.captionColour=#000000"};
        // The counter record comes first so that there is something to clear: code 26 takes the
        // limit back to a bare "Count:". Sending 26 again must leave the same picture.
        QTest::newRow("SIM absence twice")
            << QStringList{"ALR:2,3,1,4,00001:00", "ALR:2,3,1,26", "ALR:2,3,1,26"}
            << QStringList{
                   "7.msg=SIM ABSENCE", "7.simLamp=red",       "7.simTip=sim status:SIM ABSENCE",
                   "7.limit=Count:",    "7.back=" + NotActive, "7.netTip=Network status: no info"};
        // SIM 0 does not stop a registration from being shown in full. It gives "SIM #0" and a
        // yellow SIM lamp.
        QTest::newRow("registered with SIM 0")
            << QStringList{"ALR:2,3,1,6,16", "ALR:2,3,0,23"}
            << QStringList{"7.netLamp=green",  "7.netTip=Network status: REGISTERED",
                           "7.msg=REGISTERED", "7.rmhm=Hm",
                           "7.back=" + Active, "7.sim=SIM #0",
                           "7.simLamp=yellow"};
        // Code 50 shows the same text and net lamp as home registration, but with "Rm" for "Hm"
        // and without the active background.
        QTest::newRow("roaming takes no active colour")
            << QStringList{"ALR:2,3,1,50"}
            << QStringList{"7.msg=REGISTERED", "7.rmhm=Rm", "7.back=" + NotActive,
                           "7.netLamp=green"};
        // A signal record updates the strength and the antenna and leaves the message from the
        // earlier record standing. The level is 2 * 20 - 113 = -73.
        QTest::newRow("signal with SIM 0 keeps the cell")
            << QStringList{"ALR:2,3,1,6,16", "ALR:2,3,0,25,20"}
            << QStringList{"7.msg=DISCONNECTED MS (16)", "7.signal=-73db", "7.antenna=IMG253"};
        // By the same formula 31 gives -51 and 40 gives -33. The values 0 and 99 show no level and
        // share one antenna picture. Port 4 gets 20 before 40, and IMG253 is the picture that 20
        // gives.
        QTest::newRow("signal 31, 0, 99, 40")
            << QStringList{"ALR:1,1,1,25,31", "ALR:1,2,1,25,0", "ALR:1,3,1,25,99",
                           "ALR:1,4,1,25,20", "ALR:1,4,1,25,40"}
            << QStringList{
                   "1.signal=-51db", "1.antenna=IMG254", "2.signal=",      "2.antenna=IMG250",
                   "3.signal=",      "3.antenna=IMG250", "4.signal=-33db", "4.antenna=IMG253"};
        // A 1 in the sixth field replaces the station number with "Auto". An end marker in the
        // seventh drops the backslash and the part after it.
        QTest::newRow("BTS") << QStringList{"ALR:1,1,1,15,45,0,12", "ALR:1,2,1,15,45,0,<end>",
                                            "ALR:1,3,1,15,45,1,12"}
                             << QStringList{"1.bts=BTS: 45\\12", "2.bts=BTS: 45",
                                            "3.bts=BTS: Auto\\12"};
        // Code 3 counts the call in and code 4 for the same cell adds none, so the load stays 1
        // while the counter and the connected colour appear.
        QTest::newRow("call counted in and out with the meter")
            << QStringList{"ALR:1,3,1,3", "ALR:1,3,1,4,00000:10"}
            << QStringList{"loading=1",
                           "meter=1",
                           "3.mark=CON",
                           "3.msg=MS CONNECTED",
                           "3.status=IMG4",
                           "3.back=" + Connected,
                           "3.limit=Count:00000:10"};
        // Code 5 counts the call out again, which takes both the load and the meter back to 0 and
        // changes the cell's mark from CON to DES.
        QTest::newRow("call ends")
            << QStringList{"ALR:1,3,1,3", "ALR:1,3,1,4", "ALR:1,3,1,5"}
            << QStringList{"loading=0", "meter=0", "3.mark=DES", "3.msg=CLEAR ISDN", "3.status="};
        // The mark stays CON, so the load still includes this call although the message has
        // changed.
        QTest::newRow("a call that gets 26 is not counted out")
            << QStringList{"ALR:1,3,1,3", "ALR:1,3,1,26"}
            << QStringList{"loading=1", "3.mark=CON", "3.msg=SIM ABSENCE"};
        // Codes are not simply read as numbers: "04" fills in the SIM and the counter as 4 does,
        // but gives the active colour in place of the connected one, sets no message and counts no
        // call.
        QTest::newRow("code 04 stops before the counter")
            << QStringList{"ALR:1,3,1,04,00003:00"}
            << QStringList{"3.back=" + Active, "3.sim=SIM #1", "3.limit=Count:00003:00",
                           "3.msg=", "loading=0"};
        // "020" turns the net lamp red, but the animation and the message of code 22 go on. Plain
        // "20" in the next row stops the animation and shows its own text.
        QTest::newRow("code 020 stops at its tooltip")
            << QStringList{"ALR:1,3,1,22", "ALR:1,3,1,020"}
            << QStringList{"3.netLamp=red", "3.netTip=Network status:REGISTRATION", "3.animating=1",
                           "3.msg=REGISTRATION"};
        QTest::newRow("registration animates, denial stops it")
            << QStringList{"ALR:1,3,1,22", "ALR:1,4,1,22", "ALR:1,4,1,20"}
            << QStringList{"3.animating=1",
                           "3.bold=1",
                           "3.netLamp=yellow",
                           "4.animating=0",
                           "4.bold=0",
                           "4.msg=REGITRATION DENIED",
                           "4.netTip=Network status:REGITRATION DENIED"};
        // The signal record goes first so that code 24 has a level to erase.
        QTest::newRow("unregistered")
            << QStringList{"ALR:1,3,1,25,20", "ALR:1,3,1,24"}
            << QStringList{"3.antenna=IMG24", "3.signal=", "3.msg=UNREGISTERED", "3.netLamp=red"};
        // Both codes give the problem background. For 35 the SIM lamp turns red as well, and its
        // tooltip repeats the message.
        QTest::newRow("problem codes")
            << QStringList{"ALR:1,1,1,13", "ALR:1,2,1,35"}
            << QStringList{"1.back=" + Problem, "1.msg=ERROR GSM",
                           "2.back=" + Problem, "2.msg=PIN CODE wrong",
                           "2.simLamp=red",     "2.simTip=sim status:PIN CODE wrong"};
        // Code 100 depends on the address: for a cell, as here, it carries the slave version,
        // while under 0,0,0 it sets a port caption.
        QTest::newRow("ring, number, SIM ready, network ID, slave version")
            << QStringList{"ALR:1,1,2,1,5551234", "ALR:1,2,1,40", "ALR:1,3,1,21,00101",
                           "ALR:1,4,1,100,V2.1"}
            << QStringList{"1.msg=RING MS",   "1.number=5551234", "1.sim=SIM #2", "2.simLamp=green",
                           "2.msg=SIM ready", "3.netid=00101",    "slave=V2.1"};
        // The marker can stand where a text is expected, in a message, a counter or a cause, and
        // has to count as empty there.
        QTest::newRow("end marker never shows")
            << QStringList{"ALR:1,1,1,6,<end>", "ALR:1,2,1,4,<end>", "ALR:0,0,0,101,3,<end>"}
            << QStringList{"1.msg=DISCONNECTED MS ()", "2.limit=Count:", "row3.cause="};
    }

    void records()
    {
        QFETCH(QStringList, updates);
        QFETCH(QStringList, expected);
        Console console;
        frmSimStatus monitor(console);
        for (const QString &update : updates)
            apply(monitor, update);
        for (const QString &expectation : expected) {
            const qsizetype equals = expectation.indexOf(u'=');
            // The probe name is put back in front of the value so that a failure message says
            // which probe differed. The split is at the first equals sign.
            QCOMPARE(
                QString(expectation.left(equals) + '=' + probe(monitor, expectation.left(equals))),
                expectation);
        }
    }

    // Records that name no cell, row or text touch nothing at all.
    void recordsThatChangeNothing_data()
    {
        QTest::addColumn<QString>("update");
        // The rows cover modules outside 1 to 8, ports outside 1 to 4 or 1 to 32, channels outside
        // 1 to 30, an unknown system code, a number too large for an int, digits followed by a
        // letter as in "5x", and records with too few fields. Each record doubles as its row name.
        for (const char *update : {"ALR:1,0,1,3",
                                   "ALR:1,0,0,23",
                                   "ALR:9,1,1,23",
                                   "ALR:0,3,1,23",
                                   "ALR:99999999999999999999999999999,1,1,23",
                                   "ALR:0,0,0,099",
                                   "ALR:0,0,0,140,x",
                                   "ALR:0,0,0,140,31",
                                   "ALR:0,0,0,101,0,5",
                                   "ALR:0,0,0,100,5,x",
                                   "ALR:0,0,0,120,0,5",
                                   "ALR:0,0,0,120,40,5",
                                   "ALR:0,0,0,136,1x,1,OK",
                                   "ALR:0,0,0,116,31,1,OK",
                                   "BCH:31,1",
                                   "BCH:0,1",
                                   "BCH:x,1",
                                   "BCH:5x,1",
                                   "PRT:10,1,05",
                                   "PRT:91,1,05",
                                   "PRT:1x,1,05",
                                   "PRT:",
                                   "SYS:",
                                   "ALR:",
                                   "ALR:1"})
            QTest::newRow(update) << QString(update);
    }

    void recordsThatChangeNothing()
    {
        QFETCH(QString, update);
        Console console;
        frmSimStatus monitor(console);
        // The reference is the untouched window, so the test sees a change only in what snapshot()
        // lists.
        const QString before = snapshot(monitor);
        apply(monitor, update);
        QCOMPARE(snapshot(monitor), before);
    }

    void statusAnswerRecords()
    {
        const QStringList answer =
            QString("23,22,40,00012:34,26,,26,,26,,0,20,00101,8,45,12,<end>").split(u',');
        // One answer becomes a run of records laid out like ALR ones: module, port, SIM, code and
        // three values. Key "23" is split into "2" and "3". The records after code 15 hold the
        // same "0" and "12" in their last two places as that record, so the expected lists repeat
        // them.
        const QList<QStringList> expected{
            {"2", "3", "1", "22", "", "", ""},
            {"2", "3", "1", "25", "20", "", ""},
            {"2", "3", "1", "15", "45", "0", "12"},
            {"2", "3", "1", "104", "00012:34", "0", "12"},
            {"2", "3", "1", "40", "00012:34", "0", "12"},
            {"2", "3", "1", "104", "00012:34", "0", "12"},
            {"2", "3", "1", "4", "00012:34", "0", "12"},
        };
        QCOMPARE(StsRecords::build(answer), expected);

        // Field 1 is the registration code and field 13 helps to choose the last record. With 23
        // and 12 there, the fifth record carries the network ID under code 21 and the last code is
        // 3, where the first answer ended in 4.
        QStringList registered = answer;
        registered[1] = "23";
        registered[13] = "12";
        const QList<QStringList> records = StsRecords::build(registered);
        QCOMPARE(records.size(), 7);
        QCOMPARE(records[4], (QStringList{"2", "3", "1", "21", "00101", "0", "12"}));
        QCOMPARE(records[6][3], QString("3"));

        // With 26, SIM absence, in field 2 the records for the SIM and the call are left out and
        // three remain.
        QStringList noSim = answer;
        noSim[2] = "26";
        QCOMPARE(StsRecords::build(noSim).size(), 3);
        // A key that does not start with a digit yields no records, while an answer cut off after
        // two fields still yields three.
        QVERIFY(StsRecords::build({"x3", "22"}).isEmpty());
        QCOMPARE(StsRecords::build({"23", "22"}).size(), 3);
    }

    void statusAnswerShown()
    {
        Console console;
        frmSimStatus monitor(console);
        // The records built from the answer are applied in turn. The last one, code 4, decides the
        // message and the background, while signal, station and counter remain from those before
        // it.
        monitor.updateSTS(QString("23,22,40,00012:34,26,,26,,26,,0,20,00101,8,45,12").split(u','));
        const PortCell &cell = *monitor.cell(7);
        QCOMPARE(cell.lblMsg->text(), QString("MS CONNECTED"));
        QCOMPARE(cell.lblStrengthDB->text(), QString("-73db"));
        QCOMPARE(cell.antennaPicture(), QString("IMG253"));
        QCOMPARE(cell.lblNetBCCH->text(), QString("BTS: 45\\12"));
        QCOMPARE(cell.lblLimit->text(), QString("Count:00012:34"));
        QCOMPARE(cell.back(), 8840850u);
        QCOMPARE(cell.LblSIM_num->text(), QString("SIM #1"));

        // Registration code 23 brings in the network ID, here for key 24, which is cell 8.
        monitor.updateSTS(QString("24,23,40,00012:34,26,,26,,26,,0,20,00101,0,45,12").split(u','));
        QCOMPARE(monitor.cell(8)->lblNetworkID->text(), QString("00101"));
    }

    void cdmaLook()
    {
        Console console;
        // The module type is set before UpdateCDMA() is called, so that the call finds it. Module
        // 2, port 2 is cell 6.
        console.data.Gateway.module(2, 2).ModuleType = "CDM";
        frmSimStatus monitor(console);
        monitor.UpdateCDMA();
        const PortCell &cdma = *monitor.cell(6);
        QCOMPARE(cdma.lblNetBCCH->text(), QString("CDMA"));
        QVERIFY(cdma.lblNetBCCH->font().bold());
        for (const CellLabel *hidden :
             {cdma.LblSIM_num, cdma.lblSimLed, cdma.imgStatusSim, cdma.lblLimit})
            QVERIFY(hidden->isHidden());
        QVERIFY(!monitor.cell(5)->lblLimit->isHidden());
        // A station record arriving later must not overwrite the CDMA caption.
        apply(monitor, "ALR:2,2,1,15,45,0,12");
        QCOMPARE(cdma.lblNetBCCH->text(), QString("CDMA"));
    }

    void dotAnimation()
    {
        Console console;
        frmSimStatus monitor(console);
        PortCell &cell = *monitor.cell(1);
        QStringList shown;
        // The ticks are made by hand, so no timer has to run. Eight ticks add a dot each, the
        // ninth clears the label and the tenth starts over, a cycle of nine.
        for (int tick = 0; tick < 10; ++tick) {
            cell.animationTick();
            shown << cell.lblNetworkID->text();
        }
        QCOMPARE(shown, (QStringList{".", "..", "...", "....", ".....", "......", ".......",
                                     "........", "", "."}));
    }

    // A record that repeats what the window shows repaints nothing.
    void repeatedStateRepaintsNothing()
    {
        Console console;
        frmSimStatus monitor(console);
        monitor.show();
        monitor.bchPanel()->cmdOpenWindow->click();
        // A window that is not yet exposed gets no paint events, and a count of zero would then
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        std::vector<std::unique_ptr<PaintCounter>> counters;
        // The window needs its own counter because findChildren() returns its descendants but not
        // the window itself. Holding the counters by pointer keeps each at one address while the
        // vector grows.
        counters.push_back(std::make_unique<PaintCounter>(monitor));
        for (QWidget *child : monitor.findChildren<QWidget *>())
            counters.push_back(std::make_unique<PaintCounter>(*child));
        // The cells paint what a burst changed at the next turn of the event loop.
        const auto paints = [&counters] {
            QTest::qWait(20);
            int sum = 0;
            // Reading a counter also resets it, so each call returns the paints since the call
            // before.
            for (const auto &counter : counters)
                sum += std::exchange(counter->paints, 0);
            return sum;
        };
        // A record added here must not undo an earlier one. The second pass would then really
        // change the window and could repaint it.
        const QStringList updates{"SYS:1.05,2,1,0", "ALR:1,1,1,23", "ALR:1,1,1,25,20",
                                  "ALR:1,2,1,3",    "ALR:1,3,1,40", "ALR:1,4,1,15,45,0,12",
                                  "PRT:21,1,05",    "BCH:3,1",      "ALR:0,0,0,101,3,16",
                                  "ALR:2,1,1,35"};
        // Throws away the paints that came from opening the window.
        paints();
        for (const QString &update : updates)
            apply(monitor, update);
        // Shows that the counters do notice a repaint, without which the zero below would mean
        // little.
        QVERIFY(paints() > 0);
        for (const QString &update : updates)
            apply(monitor, update);
        QCOMPARE(paints(), 0);
    }

    // What the screen shows after a run of updates, each painted in place, is what a fresh
    // paint of the whole window shows.
    void updatesPaintedInPlaceShowTheState()
    {
        Console console;
        console.data.Gateway.module(2, 2).ModuleType = "CDM";
        frmSimStatus monitor(console);
        monitor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        for (const char *update :
             {"ALR:1,1,1,23", "ALR:1,1,1,25,20", "ALR:1,1,1,4,00001:23", "ALR:1,1,1,15,45,0,12",
              "ALR:1,2,1,21,Vodafone UK", "ALR:1,2,1,50", "ALR:1,3,1,35", "ALR:1,3,1,26",
              "ALR:1,4,1,22", "PRT:21,0,05", "ALR:2,1,1,3", "ALR:2,1,1,6,00002:10",
              "ALR:2,1,1,0,0,0"}) {
            apply(monitor, update);
            // Lets the event loop run after each record, so that each is painted by itself and not
            // merged with the next.
            QTest::qWait(20);
        }
        monitor.UpdateCDMA();
        QTest::qWait(20);
        // grabWindow() reads the pixels already on the screen, while grab() makes the window paint
        // itself anew. A part that was not repainted after a change shows up as a difference. Both
        // images go to one format because images of different formats do not compare equal.
        const QImage screen = monitor.screen()->grabWindow(monitor.winId()).toImage();
        QCOMPARE(screen.convertToFormat(QImage::Format_RGB32),
                 monitor.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // Every status text a cell can show fits its place inside the cell's border.
    void statusTextsShowWhole()
    {
        Console console;
        frmSimStatus monitor(console);
        const CellLabel &message = *monitor.cell(1)->lblMsg;
        const QFontMetricsF metrics(message.font());
        // Column Width - 1 is the last one of the cell, so the strict comparison keeps the message
        // off the right border.
        QVERIFY(message.geometry().right() < PortCell::Width - 1);
        for (int code = 1; code <= 40; ++code) {
            // A code without a text gives an empty string of width 0, which passes. The range can
            // therefore have gaps.
            const QString text = StatusTexts::text(QString::number(code)).value_or(QString());
            QVERIFY2(metrics.horizontalAdvance(text) <= message.geometry().width(),
                     qPrintable(text));
        }
        apply(monitor, "ALR:1,1,1,38");
        QCOMPARE(message.text(), QString("NETWORK PERSONALIZATION is required"));
        // The shown text equals the full text only when nothing was cut off, here for code 38.
        QCOMPARE(message.shownText(), message.text());
    }

    // A long network name is cut short before the home or roaming mark and shows whole in the
    // tooltip; a short one shows as it is, with no tooltip.
    void longNetworkNameStopsBeforeTheHomeMark()
    {
        Console console;
        frmSimStatus monitor(console);
        for (const char *update :
             {"ALR:1,1,1,21,Vodafone UK", "ALR:1,1,1,23", "ALR:1,2,1,23", "ALR:1,3,1,21,00101"})
            apply(monitor, update);
        PortCell &named = *monitor.cell(1);
        QCOMPARE(named.lblNetworkID->text(), QString("Vodafone UK"));
        QCOMPARE(named.lblNetworkID->toolTip(), QString("Vodafone UK"));
        // Where the cut falls depends on the font, so only the first letters are compared.
        QVERIFY(named.lblNetworkID->shownText().startsWith("Vod"));
        const QRect mark = named.lblRM_HM->geometry();
        // Cells 1 and 2 both received code 23 and carry the same mark, but cell 2 has no name.
        // Equal pixels in that area mean that the long name does not reach into it.
        QCOMPARE(named.grab(mark).toImage(), monitor.cell(2)->grab(mark).toImage());
        QCOMPARE(monitor.cell(3)->lblNetworkID->shownText(), QString("00101"));
        QCOMPARE(monitor.cell(3)->lblNetworkID->toolTip(), QString());
    }

    // The lamps and a network name cut short show their tooltip where the mouse rests; the
    // status line shows none.
    void cellTooltipsShowUnderTheMouse()
    {
        Console console;
        frmSimStatus monitor(console);
        monitor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&monitor));
        apply(monitor, "ALR:1,1,1,21,Vodafone UK");
        apply(monitor, "ALR:1,1,1,40");
        PortCell &cell = *monitor.cell(1);
        // The help event goes to the cell at the centre of the label, so the cell itself has to
        // find the label under the mouse. Both the local and the global position are needed, the
        // latter to place the tip.
        const auto tipAt = [&cell](const CellLabel &label) {
            const QPoint at = label.geometry().center();
            QHelpEvent help(QEvent::ToolTip, at, cell.mapToGlobal(at));
            QApplication::sendEvent(&cell, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // The line without a tooltip is asked first. QToolTip is shared by the whole application,
        // and a tip from an earlier label could still be visible.
        QCOMPARE(tipAt(*cell.lblMsg), QString());
        QCOMPARE(tipAt(*cell.imgStatusSim), QString("sim status:SIM ready"));
        QCOMPARE(tipAt(*cell.imgStatusNet), QString("Network status: REGISTERED"));
        QCOMPARE(tipAt(*cell.lblNetworkID), QString("Vodafone UK"));
    }

    void totalCounter_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("total");
        QStringList two(32, "Count:");
        two[0] = "Count:00012:34";
        two[5] = "Count:00001:30";
        // 12:34 and 1:30 make 14:04, and the 30 bare captions add nothing. In the next row 32 * 59
        // = 1888 seconds, which is 31 minutes and 28 seconds. Seconds are padded to two digits,
        // minutes are not.
        QTest::newRow("two counters") << two << "14 :04";
        QTest::newRow("32 x 59 s") << QStringList(32, "Count:00000:59") << "31 :28";
        QTest::newRow("none") << QStringList(32, "Count:") << "0 :00";
    }

    void totalCounter()
    {
        QFETCH(QStringList, captions);
        QFETCH(QString, total);
        Console console;
        frmSimStatus monitor(console);
        // The total is computed from the label texts, so setting the captions is enough and no
        // call records are needed.
        for (int port = 1; port <= 32; ++port)
            monitor.cell(port)->lblLimit->setText(captions[port - 1]);
        monitor.totalCounterTick();
        QCOMPARE(monitor.findChild<QLabel *>("lblTotalCounter")->text(), total);
    }

    void statistics_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("lines"); // lines 4 and 5, then line 1
        QTest::addColumn<QString>("caption");
        // The fields used are port key, SIM, time, dialled and successful calls. ASR is 4 of 10,
        // or 40 %. ACD is the time per successful call: 754 s / 4 = 188.5, shown as 188 s or
        // 03:08.
        QTest::newRow("with SIM") << "22,3,00012:34,10,4,0,123"
                                  << QStringList{"ASR : 40 %", "ACD : 03 Minutes 08 Seconds ",
                                                 "Minutes of the conversation : 00012:34"}
                                  << "Statistics for sim : 3 ,Port : 6";
        // 2 of 3 is 66.67 %, shown as 66, so the percentage is cut and not rounded.
        QTest::newRow("2 of 3") << "11,1,00000:30,3,2,0,9"
                                << QStringList{"ASR : 66 %", "ACD : 00 Minutes 15 Seconds ",
                                               "Minutes of the conversation : 00000:30"}
                                << "Statistics for sim : 1 ,Port : 1";
        QTest::newRow("1 of 8, half to even up")
            << "84,4,00003:10,8,1,0,9"
            << QStringList{"ASR : 12 %", "ACD : 03 Minutes 10 Seconds ",
                           "Minutes of the conversation : 00003:10"}
            << "Statistics for sim : 4 ,Port : 32";
        // 379 s / 2 = 189.5 becomes 190 s, while 188.5 in the first row became 188: halves go to
        // the even second.
        QTest::newRow("1 of 2, 189.5 s")
            << "11,2,00006:19,4,2,0,9"
            << QStringList{"ASR : 50 %", "ACD : 03 Minutes 10 Seconds ",
                           "Minutes of the conversation : 00006:19"}
            << "Statistics for sim : 2 ,Port : 1";
        QTest::newRow("10 of 10") << "11,2,00000:00,10,10,0,9"
                                  << QStringList{"ASR : 100 %", "ACD : 0 Minutes ",
                                                 "Minutes of the conversation : 00000:00"}
                                  << "Statistics for sim : 2 ,Port : 1";
        // More successful than dialled calls is not capped and gives 150 %. The 120 seconds are
        // divided by 3.
        QTest::newRow("3 of 2") << "11,2,00002:00,2,3,0,9"
                                << QStringList{"ASR : 150 %", "ACD : 00 Minutes 40 Seconds ",
                                               "Minutes of the conversation : 00002:00"}
                                << "Statistics for sim : 2 ,Port : 1";
        // With no successful call nothing is divided. The text then has no space after "Minutes",
        // unlike the zero average in the row above the previous one.
        QTest::newRow("none dialled, none successful")
            << "11,2,00002:00,0,0,0,9"
            << QStringList{"ASR : 0 %", "ACD : 0 Minutes", "Minutes of the conversation : 00002:00"}
            << "Statistics for sim : 2 ,Port : 1";
        // A time without minutes and seconds is shown as received but gives an average of 0.
        QTest::newRow("short time")
            << "11,2,12,2,1,0,9"
            << QStringList{"ASR : 50 %", "ACD : 0 Minutes ", "Minutes of the conversation : 12"}
            << "Statistics for sim : 2 ,Port : 1";
        // 5 is no SIM number, so the values start one field earlier: time 5, dialled 3, successful
        // 2, hence 66 %. There is no caption in this case.
        QTest::newRow("no SIM number")
            << "11,5,3,2,0,9,7"
            << QStringList{"ASR : 66 %", "ACD : 0 Minutes ", "Minutes of the conversation : 5"}
            << "";
        // The same shift puts 0 in the place of the time and "00001:00" in that of the dialled
        // calls, where it counts as 1. With 4 successful calls that makes 400 %.
        QTest::newRow("SIM 0") << "11,0,00001:00,4,2,9,7"
                               << QStringList{"ASR : 400 %", "ACD : 0 Minutes ",
                                              "Minutes of the conversation : 0"}
                               << "";
        // Values that are not there count as 0 and the time as empty. The SIM is known, so the
        // caption is still built.
        QTest::newRow("cut short")
            << "22,3,<end>"
            << QStringList{"ASR : 0 %", "ACD : 0 Minutes", "Minutes of the conversation : "}
            << "Statistics for sim : 3 ,Port : 6";
    }

    void statistics()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, lines);
        QFETCH(QString, caption);
        const SimStatistics::Message message = SimStatistics::message(answer.split(u','));
        const QStringList shown = message.text.split("\r\n");
        QCOMPARE(shown.size(), 7);
        QCOMPARE((QStringList{shown[3], shown[4], shown[0]}), lines);
        // A message without a caption compares as an empty string, which is how the table writes
        // it.
        QCOMPARE(message.caption.value_or(QString()), caption);
        QVERIFY(!message.text.contains("<end>"));
    }

    void levelMeterBarsAre5By12()
    {
        LevelMeter meter;
        // Thirty bars of 5 pixels with one pixel at either side make 152, and one row above the
        // 12-pixel bars makes 13.
        QCOMPARE(meter.size(), QSize(152, 13));
        for (int bar = 1; bar <= LevelMeter::Bars; ++bar)
            QCOMPARE(LevelMeter::barRect(bar), QRect(1 + (bar - 1) * 5, 1, 5, 12));
        meter.ShowEqualizer(1);
        const QImage lit = meter.grab().toImage();
        // bottomLeft() lies inside the rectangle, so the two corners together show that the bar is
        // filled over its full height.
        QCOMPARE(lit.pixelColor(LevelMeter::barRect(1).bottomLeft()), QColor(0, 255, 0));
        QCOMPARE(lit.pixelColor(LevelMeter::barRect(1).topLeft()), QColor(0, 255, 0));
    }

    void levelMeterColours()
    {
        LevelMeter meter;
        // A level above the number of bars is limited to 30.
        meter.ShowEqualizer(40);
        QCOMPARE(meter.litBars(), 30);
        const QImage all = meter.grab().toImage();
        // Red grows by 13 a bar up to bar 20: bar 10 has 9 * 13 = 117 and bar 20 has 19 * 13 =
        // 247. From bar 21 on green falls by 25 a bar: bar 25 has 255 - 5 * 25 = 130.
        const QList<QPair<int, QColor>> samples{
            {1, QColor(0, 255, 0)},    {10, QColor(117, 255, 0)}, {20, QColor(247, 255, 0)},
            {21, QColor(247, 230, 0)}, {25, QColor(247, 130, 0)}, {30, QColor(247, 5, 0)}};
        for (const auto &[bar, colour] : samples)
            QCOMPARE(all.pixelColor(LevelMeter::barRect(bar).center()), colour);
        // Going down from a full meter shows that the bars above the new level are cleared and not
        // just left unpainted.
        meter.ShowEqualizer(20);
        const QImage half = meter.grab().toImage();
        QCOMPARE(half.pixelColor(LevelMeter::barRect(20).center()), QColor(247, 255, 0));
        QCOMPARE(half.pixelColor(LevelMeter::barRect(21).center()), QColor(Qt::white));
        // A negative level leaves even the first bar unlit.
        meter.ShowEqualizer(-3);
        QCOMPARE(meter.grab().toImage().pixelColor(LevelMeter::barRect(1).center()),
                 QColor(Qt::white));
    }
};

QTEST_MAIN(TstMonitorStatus)
#include "tst_monitorstatus.moc"
