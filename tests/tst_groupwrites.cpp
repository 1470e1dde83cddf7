/*
 * Checks which commands GroupSelectionWriter queues when settings are written to a whole group.
 * The write tests send a tree key through writePorts or writeSims and compare the queue with the
 * expected pairs of command and description. Members come from SavedGroupTable, not from the
 * working GroupTable. A group key replaces the queue, other keys leave it alone, and a member that
 * cannot be addressed is named in the notes.
 */
#include "GroupRows.h"
#include "model/GroupSelectionWriter.h"
#include "model/MGroupData.h"
#include "model/MGroupTable.h"

#include <QtTest>

using Entries = QList<QPair<QString, QString>>;

namespace {

// Two blanks stand where a group row has its two digits.
const QString noGroup = QStringLiteral("  ");
// What follows the port key in a command built from portPage: 4, 20 and 30 are the digit limits
// and the pause, and the relax time 1.5 comes out as 75. No field holds the 3 given for both
// positions.
const QString portLine = QStringLiteral(",,,,1,,,4,20,30,1,75,,");

// Group 4 holding port 2, port 9 (no SIM rows) and port 7, in that row order; port 3 in none.
QList<ItemRec> groupFour()
{
    // The row order 12, 31, 23 differs from the port order on purpose, so a writer that sorted its
    // members would fail the comparisons.
    QList<ItemRec> rows{row(QStringLiteral("GRP"), QStringLiteral("04"), QStringLiteral("GRP04"),
                            QStringLiteral("Group 4"))};
    rows << portRows(QStringLiteral("12"), QStringLiteral("Port"), QStringLiteral("PRT04"))
         << portRows(QStringLiteral("13"), QStringLiteral("Port"), QString())
         << portRows(QStringLiteral("31"), QStringLiteral("Port"), QStringLiteral("PRT04"), 0)
         << portRows(QStringLiteral("23"), QStringLiteral("Port"), QStringLiteral("PRT04"));
    return rows;
}

// Walks Items and ignores Count, which is why some tests check Count separately.
Entries entries(const ItemTable &queue)
{
    Entries pairs;
    for (const ItemRec &rec : queue.Items)
        pairs.append({rec.Command(), rec.Description()});
    return pairs;
}

PortCommandBuilder::Inputs portPage()
{
    PortCommandBuilder::Inputs page;
    page.dayRestore = QStringLiteral("1");
    page.txPosition = QStringLiteral("3");
    page.rxPosition = QStringLiteral("3");
    page.minDigits = QStringLiteral("4");
    page.maxDigits = QStringLiteral("20");
    page.pause = QStringLiteral("30");
    page.sendComplete = QStringLiteral("1");
    page.relaxTime = QStringLiteral("1.5");
    return page;
}

// The 1 and the 120 are the values that writeSims passes in. The rest follows from the panel as
// init sets it, so a change there changes this line too.
QString simLine(const QString &key)
{
    return QStringLiteral("C_") + key + QStringLiteral(",,,,1,120,,0,0,0,0,") +
           QStringLiteral("00005923,0,").repeated(4) + QStringLiteral("0,");
}

// What a port write to group 4 queues, and a write of SIM slot 3.
Entries groupPorts()
{
    return {{"C_MOD12" + portLine, "Port 2"},
            {"C_MOD31" + portLine, "Port 9"},
            {"C_MOD23" + portLine, "Port 7"}};
}

// Port 9 is a member but has no SIM rows, so it adds nothing here.
Entries slotThree()
{
    return {{simLine("SIM123"), "Port 2"}, {simLine("SIM233"), "Port 7"}};
}

} // namespace

class TstGroupWrites : public QObject
{
    Q_OBJECT

private:
    // Must stay above m_groups, which is constructed from it; members are initialised in the order
    // of their declaration.
    MGroupData m_data;
    MGroupTable m_groups{m_data};
    ItemTable m_queue;
    QStringList m_notes;
    SimPanelValues m_simPanel;

    // Sets Count together with Items, as the two are stored separately.
    void setSaved(const QList<ItemRec> &rows)
    {
        m_groups.SavedGroupTable.Items = rows;
        m_groups.SavedGroupTable.Count = int(rows.size());
    }

    // changed, when given, gets the key as the write leaves it.
    Entries writePorts(QString key, QString *changed = nullptr)
    {
        // The writer may change the key it is given. Here that is the local copy, which is then
        // handed out through changed.
        GroupSelectionWriter::WritePortSelection(key, m_queue, m_groups, portPage(),
                                                 PortPanelValues(), m_data.Gateway, &m_notes);
        if (changed)
            *changed = key;
        return entries(m_queue);
    }

    Entries writeSims(QString key, QString *changed = nullptr)
    {
        GroupSelectionWriter::WriteSimSelection(key, m_queue, m_groups, QStringLiteral("1"),
                                                QStringLiteral("120"), QStringLiteral("0"),
                                                m_simPanel, &m_notes);
        if (changed)
            *changed = key;
        return entries(m_queue);
    }

private slots:
    void init()
    {
        setSaved(groupFour());
        m_groups.GroupTable = m_groups.SavedGroupTable;
        // The queue starts with one entry, so a test can tell a queue left alone from one that was
        // emptied or replaced.
        m_queue.fill({{QStringLiteral("C_MOD84,earlier"), QStringLiteral("Port 32")}});
        m_notes.clear();
        // Clears the PIN that aNoteNeverCarriesThePin sets, since the panel outlives each test.
        m_simPanel = SimPanelValues();
        m_simPanel.bcchTimer = QStringLiteral("0");
        m_simPanel.bcchNetId = QStringLiteral("0");
    }

    // One lookup serves both levels: a ports node gives its ports and a port gives its SIMs. An
    // unknown key gives an empty list.
    void membersAreTheSavedRowsUnderAKeyInTableOrder()
    {
        QCOMPARE(GroupSelectionWriter::GetGroupMembers(m_groups, QStringLiteral("PRT04")),
                 (QStringList{"MOD12", "MOD31", "MOD23"}));
        QCOMPARE(GroupSelectionWriter::GetGroupMembers(m_groups, QStringLiteral("MOD23")),
                 (QStringList{"SIM231", "SIM232", "SIM233", "SIM234"}));
        QCOMPARE(GroupSelectionWriter::GetGroupMembers(m_groups, QStringLiteral("PRT05")),
                 QStringList());
    }

    void aPortWriteReachesEveryMemberPort_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("port settings node") << "MDD04";
        QTest::newRow("group node") << "GRP04";
        QTest::newRow("ports node") << "PRT04";
    }

    // The three nodes of a group lead to the same write, and the key is changed to the ports node
    // in each case.
    void aPortWriteReachesEveryMemberPort()
    {
        QFETCH(QString, key);
        QString changed;
        QCOMPARE(writePorts(key, &changed), groupPorts());
        QCOMPARE(m_queue.Count, 3);
        QCOMPARE(changed, QStringLiteral("PRT04"));
        QVERIFY(m_notes.isEmpty());
    }

    void aSimWriteReachesOneSlotOfEveryMemberWithSims()
    {
        QString changed;
        // In "SMM043" the 04 is the group and the final 3 the slot, so the write reaches SIM123
        // and SIM233.
        QCOMPARE(writeSims(QStringLiteral("SMM043"), &changed), slotThree());
        QCOMPARE(changed, QStringLiteral("PRT04"));
        QVERIFY(m_notes.isEmpty());
    }

    // Each write has its own kinds of key: a slot node means nothing to a port write, nor a group
    // node to a SIM write.
    void otherKeysLeaveQueueAndKeyAlone_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("key");
        QTest::newRow("port write, port key") << false << "MOD12";
        QTest::newRow("port write, SIM slot node") << false << "SMM043";
        QTest::newRow("SIM write, SIM key") << true << "SIM123";
        QTest::newRow("SIM write, group node") << true << "GRP04";
    }

    void otherKeysLeaveQueueAndKeyAlone()
    {
        QFETCH(bool, sim);
        QFETCH(QString, key);
        QString changed;
        const Entries queued = sim ? writeSims(key, &changed) : writePorts(key, &changed);
        QCOMPARE(queued, (Entries{{"C_MOD84,earlier", "Port 32"}}));
        QCOMPARE(changed, key);
    }

    // Unlike a foreign key, a group without members still counts as a write, so the earlier entry
    // goes. The queue is refilled in between because the first write has already emptied it.
    void anEmptyGroupEmptiesTheQueue()
    {
        QVERIFY(writePorts(QStringLiteral("GRP05")).isEmpty());
        QCOMPARE(m_queue.Count, 0);
        m_queue.fill({{QStringLiteral("C_MOD84,earlier"), QStringLiteral("Port 32")}});
        QVERIFY(writeSims(QStringLiteral("SMM051")).isEmpty());
        QCOMPARE(m_queue.Count, 0);
    }

    // Port 3 moved in and port 7 released, neither saved: the saved group still decides.
    void unsavedEditsDoNotChangeWhomAWriteReaches()
    {
        m_groups.MoveNodeToGroup(QStringLiteral("MOD13"), QStringLiteral("PRT04"),
                                 QStringLiteral("Port 3"));
        m_groups.DeleteGroupRecord(QStringLiteral("MOD23"));
        QCOMPARE(writePorts(QStringLiteral("MDD04")), groupPorts());
        // The three port commands of the first write are gone from the expected list, since each
        // write replaces the queue.
        QCOMPARE(writeSims(QStringLiteral("SMM042")),
                 (Entries{{simLine("SIM122"), "Port 2"}, {simLine("SIM232"), "Port 7"}}));
    }

    // Rows no load would keep, put into the saved table directly: a member is written only
    // with a command that addresses that member, and each one left out is named.
    void aDamagedSavedRowIsLeftOutAndNamed_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QList<ItemRec>>("rows");
        QTest::addColumn<QStringList>("named");
        const auto under = [](const QString &key, const QString &parent) {
            return row(QStringLiteral("GSM"), noGroup, key, QStringLiteral("x"), parent);
        };
        // MOD9 is too short, MOD95 lies outside the boards and positions, and the others are no
        // port keys. The row with an empty key is reported as well, as an empty pair of quotes.
        QTest::newRow("port write: non-port keys under the group")
            << false
            << QList<ItemRec>{under("OK", "PRT04"), under("MOD9", "PRT04"), under("MOD95", "PRT04"),
                              under("SIM123", "PRT04"), under("", "PRT04")}
            << QStringList{"OK", "MOD9", "MOD95", "SIM123", ""};
        // SIM213 and SIM1x3 end in the wanted slot 3, but their port digits are not the 12 of
        // their parent. The other two stand directly under the group and are no port keys.
        QTest::newRow("SIM write: foreign and short SIM keys under a member")
            << true
            << QList<ItemRec>{under("SIM213", "MOD12"), under("SIM1x3", "MOD12"),
                              under("SIM12", "PRT04"), under("MOD9", "PRT04")}
            << QStringList{"SIM213", "SIM1x3", "SIM12", "MOD9"};
    }

    void aDamagedSavedRowIsLeftOutAndNamed()
    {
        QFETCH(bool, sim);
        QFETCH(QList<ItemRec>, rows);
        QFETCH(QStringList, named);
        setSaved(groupFour() + rows);
        const Entries queued =
            sim ? writeSims(QStringLiteral("SMM043")) : writePorts(QStringLiteral("MDD04"));
        const Entries good = sim ? slotThree() : groupPorts();
        QCOMPARE(queued, good);
        // Checked before the loop, as a failed QCOMPARE leaves the test and so keeps the index
        // below within the notes.
        QCOMPARE(m_notes.size(), named.size());
        // Notes come in row order. The quotes around the key keep "MOD9" from matching a note
        // about "MOD95".
        for (int i = 0; i < named.size(); ++i)
            QVERIFY2(m_notes[i].contains(u'"' + named[i] + u'"'), qPrintable(m_notes[i]));
    }

    // The SIM write's notes never carry the command, which holds the PIN.
    void aNoteNeverCarriesThePin()
    {
        m_simPanel.pin = QStringLiteral("4711");
        // The foreign SIM row under MOD12 is there to force a note while a PIN is set.
        setSaved(groupFour() +
                 QList<ItemRec>{row(QStringLiteral("SIM"), noGroup, QStringLiteral("SIM213"),
                                    QStringLiteral("x"), QStringLiteral("MOD12"))});
        writeSims(QStringLiteral("SMM043"));
        QCOMPARE(m_notes.size(), 1);
        QVERIFY(!m_notes.first().contains(QStringLiteral("4711")));
    }
};

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstGroupWrites)
#include "tst_groupwrites.moc"
