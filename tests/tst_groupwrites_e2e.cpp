/*
 * Runs group writes from the port and SIM panels end to end against an emulated gateway and checks
 * the command lines that arrive there. Linked builds the console, both panels and a saved group
 * table. A case then connects, shows a group, fills in controls, clears the emulator's received
 * lines and clicks write. The two cases that send something wait for the write job to end before
 * they read those lines, and run over both transports.
 */
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "GroupRows.h"
#include "PanelRecorder.h"
#include "ScriptedPrompter.h"
#include "TestPaths.h"
#include "link/Console.h"
#include "mainwin/pages/PortPanel.h"
#include "mainwin/pages/SimPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

// Milliseconds, as an upper bound only: the wait ends as soon as the write job does.
constexpr int JobTimeOut = 20000;

// Both frames of the settings panel on a console linked to the emulated gateway; group 4 holds
// port 2, port 9 (no SIM rows) and port 7 in the saved table.
struct Linked
{
    Linked()
    {
        console.prompter.attach(prompter);
        recordConnectPanel(console.strip.run(), panels);
        sims.prepare();
        QList<ItemRec> rows{row("GRP", "04", "GRP04", "Group 4")};
        // Port 3 carries an empty group key, so a write that ignored membership would show up as
        // an extra line for code 13.
        rows << portRows("12", "Port 2", "PRT04") << portRows("31", "Port 9", "PRT04", 0)
             << portRows("23", "Port 7", "PRT04") << portRows("13", "Port 3", "");
        console.groups.SavedGroupTable.Items = rows;
        // Count is held beside the list and is set here to the same number of rows.
        console.groups.SavedGroupTable.Count = int(rows.size());
    }

    // The name has to match the control's object name; findChild gives null otherwise, and the
    // callers use the result at once.
    template <typename T> T *child(QWidget &frame, const char *name) const
    {
        return frame.findChild<T *>(QLatin1String(name));
    }
    void type(const char *name, const QString &text)
    {
        child<QLineEdit>(ports, name)->setText(text);
    }
    // Also true before a job has started, so the cases first check that the strip announced port
    // 2.
    bool writeDone() { return !console.strip.run().writeJobActive(); }

    // Declaration order matters: the panels take console and page, so both must exist first. On
    // the way out the panels go before page, which therefore never tries to delete children that
    // are not on the heap.
    ScriptedPrompter prompter;
    Console console;
    GatewayEmulator gateway;
    QStringList panels;
    QWidget page;
    PortPanel ports{console, &page};
    SimPanel sims{console, &page};
};

// Each case over TCP and over the pty.
void linkData()
{
    QTest::addColumn<bool>("pty");
    QTest::newRow("tcp") << false;
    QTest::newRow("pty") << true;
}

} // namespace

class TstGroupWritesE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { freshProgramFolder(); }

    // One "C_MOD" per saved member in table order, each taken, and the record follows the
    // echoes.
    void aPortGroupWriteReachesEveryMember_data() { linkData(); }
    void aPortGroupWriteReachesEveryMember()
    {
        QFETCH(bool, pty);
        Linked p;
        QVERIFY(connectToEmulator(p.console.link, p.gateway, pty));
        p.ports.commonStart();
        p.ports.showGroup({0, 4});
        p.type("TxtDayRestore", QStringLiteral("1"));
        p.type("TxtMinDigits", QStringLiteral("4"));
        p.type("TxtMaxDigits", QStringLiteral("20"));
        p.type("TxtIntDigPause", QStringLiteral("30"));
        p.child<QComboBox>(p.ports, "CmbSendComplete")->setCurrentIndex(1);
        p.child<QComboBox>(p.ports, "cmbRelaxTime")->setCurrentText(QStringLiteral("1.5"));
        p.gateway.clearReceived();
        p.ports.cmdWritePort_Click();
        QCOMPARE(p.panels.last(), QStringLiteral("send data to: Port 2"));
        QTRY_VERIFY_WITH_TIMEOUT(p.writeDone(), JobTimeOut);
        // Day restore 1, then digits 4, 20 and 30, then index 1 of the send box; the relax time of
        // 1.5 travels as 75. Controls left alone give empty fields.
        const QString line = QStringLiteral(",,,,1,,,4,20,30,1,75,,");
        QCOMPARE(p.gateway.receivedLines(),
                 (QStringList{"C_MOD12" + line, "C_MOD31" + line, "C_MOD23" + line}));
        QCOMPARE(p.gateway.settings().module(7).mid(6, 3), (QStringList{"4", "20", "30"}));
        // The console's record is filled from the echoes, which may still be on their way when the
        // job ends, hence the retry.
        QTRY_COMPARE(p.console.data.Gateway.module(2, 3).MaxDigits, QStringLiteral("20"));
        QVERIFY(p.prompter.boxes.isEmpty());
    }

    // Slot 3 of every member with SIM rows; port 9 has none and gets nothing.
    void aSimSlotWriteSkipsAMemberWithoutSims_data() { linkData(); }
    void aSimSlotWriteSkipsAMemberWithoutSims()
    {
        QFETCH(bool, pty);
        Linked p;
        QVERIFY(connectToEmulator(p.console.link, p.gateway, pty));
        p.sims.showGroup({0, 4, 3});
        p.child<QLineEdit>(p.sims, "txtCallMinutes")->setText(QStringLiteral("120"));
        p.gateway.clearReceived();
        p.sims.cmdWriteSIM_Click();
        QVERIFY2(p.prompter.boxes.isEmpty(), qPrintable(p.prompter.boxes.value(0).text));
        QCOMPARE(p.panels.last(), QStringLiteral("send data to: Port 2"));
        QTRY_VERIFY_WITH_TIMEOUT(p.writeDone(), JobTimeOut);
        const QStringList lines = p.gateway.receivedLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("C_SIM123,")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("C_SIM233,")), qPrintable(lines[1]));
        // The first 8 characters are the command, the port code and the slot, as in C_SIM123 for
        // port 2, slot 3. What follows must be the same for both members.
        QCOMPARE(lines[0].mid(8), lines[1].mid(8));
        QCOMPARE(p.gateway.settings().sim(7, 3).at(4), QStringLiteral("120"));
    }

    void anEmptyGroupSendsNothing()
    {
        Linked p;
        QVERIFY(connectToEmulator(p.console.link, p.gateway, false));
        // No row of the saved table belongs to group 5, so the write must end in the message box
        // before anything is sent.
        p.sims.showGroup({0, 5, 1});
        p.gateway.clearReceived();
        p.sims.cmdWriteSIM_Click();
        QCOMPARE(p.prompter.boxes.size(), 1);
        QCOMPARE(p.prompter.boxes[0].text, QStringLiteral("There is no ports in this group!!"));
        QCOMPARE(p.prompter.boxes[0].title, QStringLiteral("info"));
        QVERIFY(p.gateway.receivedLines().isEmpty());
    }
};

QTEST_MAIN(TstGroupWritesE2e)
#include "tst_groupwrites_e2e.moc"
