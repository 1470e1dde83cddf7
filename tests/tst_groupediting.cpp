/*
 * Checks the three edits on the group table: moving a port to a group, deleting a group or
 * releasing a port, and renaming a group. Before each test and data row, init loads the same
 * fixture into the working table and its saved copy. A test then makes one edit and compares the
 * table, turned into text lines, with the fixture's lines after a few named changes. The move and
 * delete tests also check that the row count follows the list and that the saved copy stays
 * untouched.
 */
#include "GroupRows.h"
#include "model/MGroupData.h"
#include "model/MGroupTable.h"

#include <QtTest>

namespace {

// Group 2 holding ports 6 and 7, port 5 in no group, group 4 as the last row.
QList<ItemRec> fixture()
{
    // The group row has key GRP02, while its ports name PRT02 as their parent. A group's number
    // therefore appears under two different prefixes, and the edits have to match both.
    QList<ItemRec> rows{row(QStringLiteral("GRP"), QStringLiteral("02"), QStringLiteral("GRP02"),
                            QStringLiteral("Group 2"))};
    rows << portRows(QStringLiteral("21"), QStringLiteral("Port 5"), QString())
         << portRows(QStringLiteral("22"), QStringLiteral("Port 6"), QStringLiteral("PRT02"))
         << portRows(QStringLiteral("23"), QStringLiteral("Port 7"), QStringLiteral("PRT02"))
         << row(QStringLiteral("GRP"), QStringLiteral("04"), QStringLiteral("GRP04"),
                QStringLiteral("Group 4"));
    return rows;
}

// The fixture's lines with the rows keyed by edits changed ("" removes the row).
QStringList expected(const QHash<QString, QString> &edits)
{
    ItemTable table;
    table.Items = fixture();
    QStringList texts;
    for (const QString &line : rowLines(table.Items)) {
        // The third field of a line is the row's key, as in "GSM|  |MOD22|Port 6|". Lines keep the
        // fixture's order, and an edit whose key is in no row has no effect, so expected({}) is
        // the unchanged fixture.
        const QString key = line.section(u'|', 2, 2);
        if (!edits.contains(key))
            texts << line;
        else if (!edits.value(key).isEmpty())
            texts << edits.value(key);
    }
    return texts;
}

} // namespace

class TstGroupEditing : public QObject
{
    Q_OBJECT

private:
    MGroupData m_data;
    // Built on m_data, so it must stay declared after it.
    MGroupTable m_groups{m_data};

private slots:
    void init()
    {
        m_groups.GroupTable.Items = fixture();
        // The count is a separate field beside the list and has to be set by hand whenever the
        // rows are replaced.
        m_groups.GroupTable.Count = int(m_groups.GroupTable.Items.size());
        // The saved copy starts equal to the working table, so an edit that reached it by mistake
        // would show up as a difference.
        m_groups.SavedGroupTable = m_groups.GroupTable;
    }

    void moveFilesThePortRowOnly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QStringList>("table");
        QTest::newRow("port 5 into group 2")
            << "MOD21"
            << "PRT02" << expected({{"MOD21", "GSM|  |MOD21|Port 5 (moved)|PRT02"}});
        // The key decides which row changes. The text passed in replaces the row's own, so port 6
        // ends up reading "Port 5 (moved)" under PRT04.
        QTest::newRow("port 6 from group 2 to group 4")
            << "MOD22"
            << "PRT04" << expected({{"MOD22", "GSM|  |MOD22|Port 5 (moved)|PRT04"}});
        // An unknown key must neither change a row nor add one.
        QTest::newRow("no such row") << "MOD84"
                                     << "PRT02" << expected({});
    }

    void moveFilesThePortRowOnly()
    {
        QFETCH(QString, key);
        QFETCH(QString, parent);
        QFETCH(QStringList, table);
        m_groups.MoveNodeToGroup(key, parent, QStringLiteral("Port 5 (moved)"));
        QCOMPARE(rowLines(m_groups.GroupTable.Items), table);
        // A move changes a row in place, so the count has to remain at the fixture's size.
        QCOMPARE(m_groups.GroupTable.Count, int(table.size()));
        QCOMPARE(rowLines(m_groups.SavedGroupTable.Items), expected({}));
    }

    void deleteRemovesAGroupOrReleasesAPort_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("table");
        // Deleting the group removes its own row only. Ports 6 and 7 stay in the table with an
        // empty parent, so the table gets one row shorter and not three.
        QTest::newRow("group 2 with ports 6 and 7")
            << "GRP02"
            << expected({{"GRP02", ""},
                         {"MOD22", "GSM|  |MOD22|Port 6|"},
                         {"MOD23", "GSM|  |MOD23|Port 7|"}});
        QTest::newRow("the last row") << "GRP04" << expected({{"GRP04", ""}});
        // A port key never removes the row: it only empties the parent. For port 5, which has
        // none, that changes nothing.
        QTest::newRow("port 6 released")
            << "MOD22" << expected({{"MOD22", "GSM|  |MOD22|Port 6|"}});
        QTest::newRow("port 5 in no group") << "MOD21" << expected({});
        QTest::newRow("no such group") << "GRP09" << expected({});
    }

    void deleteRemovesAGroupOrReleasesAPort()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, table);
        m_groups.DeleteGroupRecord(key);
        QCOMPARE(rowLines(m_groups.GroupTable.Items), table);
        QCOMPARE(m_groups.GroupTable.Count, int(table.size()));
        QCOMPARE(rowLines(m_groups.SavedGroupTable.Items), expected({}));
    }

    // A row filed under the group node itself leaves the group too.
    void deleteReleasesRowsUnderTheGroupKey()
    {
        // Row 1 is port 5, filed here under GRP02 instead of PRT02. Once the group's row at index
        // 0 is gone, port 5 moves up to index 0, which is where the checks look for it.
        m_groups.GroupTable.Items[1].Parent = QStringLiteral("GRP02");
        m_groups.DeleteGroupRecord(QStringLiteral("GRP02"));
        QCOMPARE(m_groups.GroupTable.Items[0].Key, QStringLiteral("MOD21"));
        QCOMPARE(m_groups.GroupTable.Items[0].Parent, QString());
    }

    void renameRefusesOnlyAnEmptyText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("table");
        QTest::newRow("empty") << "GRP02"
                               << "" << false << expected({});
        // The text is stored as given, with the blanks around it kept.
        QTest::newRow("blanks around")
            << "GRP02"
            << "  x " << true << expected({{"GRP02", "GRP|02|GRP02|  x |"}});
        QTest::newRow("blanks only") << "GRP04"
                                     << "   " << true << expected({{"GRP04", "GRP|04|GRP04|   |"}});
        // No row has the key PRT02, yet the result is true: it tells whether the text was accepted
        // and not whether a row was renamed.
        QTest::newRow("no such row") << "PRT02"
                                     << "Ports" << true << expected({});
    }

    void renameRefusesOnlyAnEmptyText()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QStringList, table);
        QCOMPARE(m_groups.RenameGroup(key, text), taken);
        QCOMPARE(rowLines(m_groups.GroupTable.Items), table);
    }
};

QTEST_GUILESS_MAIN(TstGroupEditing)
#include "tst_groupediting.moc"
