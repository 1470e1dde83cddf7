/*
 * Tests the console's reads and writes without widgets, looking at an exchange from several sides:
 * the lines the gateway received, the settings it now stores, and the console's own record. A new
 * Rig is connected before a test and dropped after it, so gateway settings and scripted answers do
 * not carry over. Answers arrive through the event loop after a job has been started, hence the
 * checks that wait for a final value or for the write job to end.
 */
#include "PanelRecorder.h"
#include "PumpNotices.h"
#include "PumpRig.h"
#include "TestPaths.h"
#include "link/MWriteSet.h"
#include "link/ReadQueuePump.h"
#include "model/IsdnSettings.h"
#include "model/SimCommandBuilder.h"

#include <QtTest>

#include <memory>

namespace {

// Adds a log of panel texts, because a send notice may be replaced before a test looks at it.
struct Rig : PumpRig
{
    Rig() { recordConnectPanel(console.strip.run(), panels); }

    EmulatedSettings &settings() { return gateway.settings(); }
    int received(const QString &line) const { return int(gateway.receivedLines().count(line)); }
    // Starts a write of one queued command and returns startWrite's result. The panel shows the
    // prefix followed by the description, for example "send data to: Port 32 Sim 3".
    bool write(const QString &command, const QString &description, const QString &prefix)
    {
        MWriteSet::WriteJob job;
        job.panelPrefix = prefix;
        return console.writePump.startWrite(queueOf({{command, description}}), job);
    }

    QStringList panels;
};

const QString SendTo = QStringLiteral("send data to: ");

} // namespace

// The console's reads and writes of the port, SIM and ISDN settings against the emulated
// gateway's own state.
class TstSettingsWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }
    void init()
    {
        rig = std::make_unique<Rig>();
        QVERIFY(rig->connectLink());
    }
    void cleanup() { rig.reset(); }

    void readsFillTheRecord()
    {
        rig->settings().setCdma(2, QStringLiteral("0521234567"));
        rig->settings().setModuleKind(3, EmulatedSettings::Siemens);
        rig->settings().setSimField(1, 1, 0, QStringLiteral("5550100"));
        rig->gateway.monitor().setSystemStatus(QStringLiteral("SYS 9.1"), 1, 1, 1);
        QVERIFY(rig->console.readPump.startRead({{"R_MOD12", "Port 2"},
                                                 {"R_MOD13", "Port 3"},
                                                 {"R_SIM111", "Port 1"},
                                                 {"R_ISD", "ISDN"},
                                                 {"R_SYS", "System version"}},
                                                100));
        // A reference to the live record, so the wait below sees it change. R_SYS is last in the
        // queue, so its version appearing means that the four reads before it are done.
        const GatewayData &data = rig->console.data.Gateway;
        QTRY_COMPARE(data.Isdn.SystemVersion, QStringLiteral("SYS 9.1"));
        QCOMPARE(rig->gateway.receivedLines(),
                 (QStringList{"R_MOD12", "R_MOD13", "R_SIM111", "R_ISD", "R_SYS"}));
        QCOMPARE(data.module(1, 2).ModuleType, QStringLiteral("CDM"));
        QCOMPARE(data.module(1, 2).CdmaNumber, QStringLiteral("0521234567"));
        QCOMPARE(data.module(1, 3).ModuleKind, QStringLiteral("1"));
        QCOMPARE(data.sim(1, 1, 1).PhoneNumber, QStringLiteral("5550100"));
        QCOMPARE(data.sim(1, 1, 1).TimeTo[0], QStringLiteral("23:59"));
        // Runs the record through the page values and back into a command, which must equal the
        // gateway's own values, so no field is lost or reordered on the way.
        IsdnPageValues page;
        IsdnSettings::ShowIsdnSettings(data.Isdn, page);
        QCOMPARE(IsdnSettings::WriteIsdnSettings(page).command,
                 "C_ISD" + rig->settings().isdn().join(u','));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    // The exact line reaches the gateway, which takes it, and the console's record follows the
    // acknowledged command.
    void simWriteIsTakenAndEchoed()
    {
        SimPanelValues panel;
        panel.bcchRssi = 7;
        panel.bcchTimer = "40";
        panel.bcchNetId = "0";
        panel.timeFrom = {"08:00", "", "", ""};
        panel.timeTo = {"17:00", "", "", ""};
        panel.days[0].fill(true);
        // The digits of SIM843 are group 8, port 4 within the group, and SIM 3. With four ports to
        // a group this is port (8 - 1) * 4 + 4 = 32, the number the gateway uses below.
        const BuildOutcome built = SimCommandBuilder::BuildSimCommand("SIM843", "5550199", "1234",
                                                                      "2", "90", "600", panel);
        QVERIFY(built.ok());
        QVERIFY(rig->write(built.command, "Port 32 Sim 3", SendTo));
        QVERIFY(rig->panels.contains(SendTo + "Port 32 Sim 3"));
        QTRY_VERIFY(!rig->console.strip.run().writeJobActive());
        QCOMPARE(rig->gateway.receivedLines(), QStringList{built.command});
        const QStringList stored = rig->settings().sim(32, 3);
        QCOMPARE(stored.mid(0, 2), (QStringList{"5550199", "1234"}));
        // The interval is packed as minute and hour of the start, then of the end: 08:00 to 17:00
        // gives 00 08 00 17. Seven chosen days set seven bits, which makes 127.
        QCOMPARE(stored.mid(6, 6), (QStringList{"600", "7", "40", "0", "00080017", "127"}));
        const SimRec &rec = rig->console.data.Gateway.sim(8, 4, 3);
        QCOMPARE(rec.CallerID, QStringLiteral("2"));
        QCOMPARE(rec.CallMinutes, QStringLiteral("90"));
        QCOMPARE(rec.TimeFrom[0], QStringLiteral("08:00"));
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void moduleWriteKeepsTheKind()
    {
        rig->settings().setCdma(7, QStringLiteral("0521"));
        // The second value is empty, and the gateway keeps its stored 0521 there while taking the
        // others. The digits 23 stand for port (2 - 1) * 4 + 3 = 7.
        QVERIFY(rig->write("C_MOD23,1,,,0,6,99,5,24,40,0,50,0,", "Port 7", SendTo));
        QTRY_VERIFY(!rig->console.strip.run().writeJobActive());
        QCOMPARE(rig->settings().module(7),
                 (QStringList{"1", "0521", "", "0", "6", "99", "5", "24", "40", "0", "50", "0"}));
    }

    void refusedWriteAsksTheOperator_data()
    {
        QTest::addColumn<int>("reply");
        QTest::newRow("ERROR") << int(EmulatedSettings::Reply::Error);
        QTest::newRow("no answer") << int(EmulatedSettings::Reply::Silent);
    }
    void refusedWriteAsksTheOperator()
    {
        QFETCH(int, reply);
        rig->settings().setReply("C_ISD", EmulatedSettings::Reply(reply));
        const QStringList before = rig->settings().isdn();
        rig->prompter.answer({Prompter::Cancel});
        QVERIFY(rig->write("C_ISD4,1,26,33,3,6,0,99,,0,0", "ISDN", MWriteSet::SendData));
        QVERIFY(rig->panels.contains("send data : ISDN"));
        // The first box offers Retry and Cancel; the scripted Cancel gives up the write and leads
        // to the error box.
        QTRY_COMPARE(rig->prompter.boxes.size(), 2);
        QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("ISDN"));
        QCOMPARE(rig->prompter.boxes[0].buttons, Prompter::Retry | Prompter::Cancel);
        QCOMPARE(rig->prompter.boxes[1].text,
                 QStringLiteral("Error: can't write data to : \r\nISDN"));
        QCOMPARE(rig->settings().isdn(), before);
        // This rig has read no ISDN settings, so the empty field shows that a write without
        // acknowledgement does not reach the record.
        QCOMPARE(rig->console.data.Gateway.Isdn.NetworkAccess, QString());
    }

    void clockWriteSetsTheGatewayClock()
    {
        QVERIFY(rig->write("C_CLK05,03,07,2,09,07", "System Time", MWriteSet::SendData));
        QTRY_VERIFY(!rig->console.strip.run().writeJobActive());
        QCOMPARE(rig->gateway.clock().date(), QDate(2007, 3, 5));
        QCOMPARE(rig->gateway.clock().time().hour(), 9);
    }

private:
    std::unique_ptr<Rig> rig;
};

QTEST_GUILESS_MAIN(TstSettingsWrites)
#include "tst_settingswrites.moc"
