/*
 * Tests how the table of ports, SIMs and groups is written to its file and read back. The file is
 * a plain run of 37-byte records, and record() builds them here by hand, so the format is checked
 * apart from the code that writes it. Two tables are watched: GroupTable, which is worked on, and
 * SavedGroupTable, which follows a successful save, or a load that asks for the copy, and must
 * stay as it was after a failure. Files with a given path live in a temporary folder, while an
 * empty path stands for the default file in the program folder.
 */
#include "FileBytes.h"
#include "GroupRows.h"
#include "TestPaths.h"
#include "model/AppPaths.h"
#include "model/MGroupData.h"
#include "model/MGroupTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// One record as the file holds it: each field left-aligned and filled with blanks.
QByteArray record(const char *kind, const char *groupNo, const char *key, const char *text,
                  const char *parent)
{
    // The last argument makes leftJustified() cut a longer value as well as fill a shorter one, so
    // a field has its exact length whatever is passed.
    auto field = [](const char *value, int length) {
        return QByteArray(value).leftJustified(length, ' ', true);
    };
    // 4 + 2 + 8 + 15 + 8 = 37 bytes, with nothing between fields or records. The tests below find
    // a record by multiplying its index by 37.
    return field(kind, 4) + field(groupNo, 2) + field(key, 8) + field(text, 15) + field(parent, 8);
}

void setRows(ItemTable &table, const QList<ItemRec> &rows)
{
    table.Items = rows;
    table.Count = int(rows.size());
}

// What a row looks like after a save and a load: the blank group number comes back as two
// blanks, names are cut to 15 characters.
ItemRec reloaded(ItemRec rec)
{
    if (rec.GroupNo.isEmpty())
        rec.GroupNo = QStringLiteral("  ");
    rec.Text = rec.Text.left(15);
    return rec;
}

// Both sizes are compared before the loop: QCOMPARE leaves this helper on a mismatch, so the loop
// can't index past the end of a shorter table.
void compareRows(const ItemTable &table, const QList<ItemRec> &expected)
{
    QCOMPARE(table.Count, int(expected.size()));
    QCOMPARE(table.Items.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const ItemRec &got = table.Items[i];
        const ItemRec &want = expected[i];
        QCOMPARE(got.Kind, want.Kind);
        QCOMPARE(got.GroupNo, want.GroupNo);
        QCOMPARE(got.Key, want.Key);
        QCOMPARE(got.Text, want.Text);
        QCOMPARE(got.Parent, want.Parent);
    }
}

// Count decides how many rows are in use, so entries behind it are left out.
QList<ItemRec> rowsOf(const ItemTable &table)
{
    return table.Items.mid(0, table.Count);
}

// Two records that load without a note. The digits 11 in the SIM's key and its parent MOD11 have
// to agree, or the SIM would be dropped.
const QByteArray goodPort = record("GSM", "", "MOD11", "Port 1", "");
const QByteArray goodSim = record("SIM", "", "SIM111", "SIM 1", "MOD11");

} // namespace

class TstGroupsFile : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of this class and removed with it. The tests use different file names in
    // it, so none finds another's file by mistake.
    QTemporaryDir m_dir;
    MGroupData m_data;

    QString file(const QString &name) const { return m_dir.filePath(name); }

    // 24 ports of type "GSM", 8 without a module, and three groups with members.
    void fillTypicalTable(MGroupTable &groups)
    {
        // 24 ports with a module give a port row and four SIM rows each, the other 8 a port row
        // alone: 24 * 5 + 8 = 128 rows before the groups.
        for (int port = 0; port < GatewayData::Ports; ++port)
            m_data.Gateway.Module[port].ModuleType =
                port < 24 ? QStringLiteral("GSM") : QStringLiteral("ERR");
        groups.BuildDefaultTable();
        ItemTable &table = groups.GroupTable;
        table.Items.append(row(QStringLiteral("GRP"), QStringLiteral("01"), QStringLiteral("GRP01"),
                               QStringLiteral("Group 1")));
        table.Items.append(row(QStringLiteral("GRP"), QStringLiteral("07"), QStringLiteral("GRP07"),
                               QStringLiteral("  North side")));
        table.Items.append(row(QStringLiteral("GRP"), QStringLiteral("32"), QStringLiteral("GRP32"),
                               QStringLiteral("Group 32")));
        table.Count = int(table.Items.size());
        // A port with a module takes five rows, so row 0 is port 1 and row 65 = 13 * 5 is the 14th
        // port. MOD42 is board 4, position 2: (4 - 1) * 4 + 2 = 14.
        table.Items[0].Parent = QStringLiteral("PRT07");  // port 1
        table.Items[65].Parent = QStringLiteral("PRT01"); // port 14 (MOD42)
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Oskenar"));
        freshProgramFolder();
        QVERIFY(m_dir.isValid());
    }

    // Tests change module types and GroupsFilePath, so each starts from new data. With no module
    // types set, BuildDefaultTable() then gives 32 port rows and no SIM rows.
    void init() { m_data = MGroupData(); }

    void roundTripKeepsEveryRowInOrder()
    {
        MGroupTable groups(m_data);
        fillTypicalTable(groups);
        QCOMPARE(groups.GroupTable.Count, 131);
        QCOMPARE(groups.GroupTable.Items[65].Key, QStringLiteral("MOD42"));
        const QString path = file(QStringLiteral("typical.grp"));

        QString error;
        QVERIFY(groups.SaveGroups(path, &error));
        QVERIFY(error.isEmpty());
        // The saved table gets the rows as they are in memory, not as the file holds them: names
        // stay uncut and an empty group number stays empty.
        compareRows(groups.SavedGroupTable, rowsOf(groups.GroupTable));

        const QByteArray bytes = contents(path);
        QCOMPARE(bytes.size(), 131 * 37);
        QCOMPARE(bytes.left(37), record("GSM", "", "MOD11", "Port 1", "PRT07"));
        QCOMPARE(bytes.mid(37, 37), record("SIM", "", "SIM111", "SIM 1", "MOD11"));
        // Rows 128 to 130 are the three groups, so the record at 129 * 37 is group 07.
        QCOMPARE(bytes.mid(129 * 37, 37), record("GRP", "07", "GRP07", "  North side", ""));
        // The same record spelled out by hand, which checks record() itself. Five blanks follow
        // "GRP07": three fill the key to 8 characters and two belong to the caption.
        QCOMPARE(bytes.mid(129 * 37, 37),
                 QByteArray("GRP 07GRP07     North side   ") + QByteArray(8, ' '));

        // Loaded into a second table with its own data, so that nothing left in the first one can
        // make the comparison pass.
        MGroupData otherData;
        MGroupTable other(otherData);
        QStringList notes;
        QVERIFY(other.LoadGroups(path, true, &error, &notes));
        QVERIFY(error.isEmpty());
        QVERIFY(notes.isEmpty());
        QList<ItemRec> expected;
        for (const ItemRec &rec : rowsOf(groups.GroupTable))
            expected.append(reloaded(rec));
        compareRows(other.GroupTable, expected);
        compareRows(other.SavedGroupTable, expected);
    }

    void loadWithoutCopyLeavesTheSavedTable()
    {
        const QString path = file(QStringLiteral("import.grp"));
        store(path, goodPort + goodSim);
        MGroupTable groups(m_data);
        // Fills both tables with 32 rows, so the count of the saved table shows whether the load
        // touched it.
        groups.BuildDefaultTable();
        QVERIFY(groups.LoadGroups(path, false));
        QCOMPARE(groups.GroupTable.Count, 2);
        QCOMPARE(groups.SavedGroupTable.Count, 32);
    }

    void fieldsTrimmedAsStored()
    {
        const QString path = file(QStringLiteral("trim.grp"));
        // Kind and key lose blanks on both sides. A caption loses those at its end only, since
        // leading blanks are part of the name, and a blank group number stays as two blanks.
        store(path, record(" GSM", "", "  MOD12", "  Port 2", "PRT03") +
                        record("GRP", "03", "GRP03 ", "  lead  ", ""));
        MGroupTable groups(m_data);
        QVERIFY(groups.LoadGroups(path, true));
        compareRows(groups.GroupTable,
                    {row(QStringLiteral("GSM"), QStringLiteral("  "), QStringLiteral("MOD12"),
                         QStringLiteral("  Port 2"), QStringLiteral("PRT03")),
                     row(QStringLiteral("GRP"), QStringLiteral("03"), QStringLiteral("GRP03"),
                         QStringLiteral("  lead"))});
    }

    void longNameCutOnlyByTheFile()
    {
        const QString name = QStringLiteral("A twenty char name!!");
        QCOMPARE(name.size(), 20);
        MGroupTable groups(m_data);
        setRows(groups.GroupTable,
                {row(QStringLiteral("GRP"), QStringLiteral("05"), QStringLiteral("GRP05"), name)});
        const QString path = file(QStringLiteral("long.grp"));
        QVERIFY(groups.SaveGroups(path));
        // Saving must not shorten the name in memory. It is cut once the file is read back, to "A
        // twenty char n".
        QCOMPARE(groups.GroupTable.Items[0].Text, name);
        QVERIFY(groups.LoadGroups(path, true));
        QCOMPARE(groups.GroupTable.Items[0].Text, name.left(15));
    }

    void recordCountRoundsTheLength_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("rows");
        QTest::newRow("empty file") << 0 << 0;
        // The length is divided by 37 and rounded to the nearest whole number: 18 / 37 = 0.49
        // gives no record, 55 / 37 = 1.49 gives one and 56 / 37 = 1.51 gives two.
        QTest::newRow("18 bytes are no record") << 18 << 0;
        QTest::newRow("one record") << 37 << 1;
        QTest::newRow("55 bytes: one record") << 55 << 1;
        QTest::newRow("56 bytes: two records") << 56 << 2;
        QTest::newRow("two records") << 74 << 2;
    }

    void recordCountRoundsTheLength()
    {
        QFETCH(int, size);
        QFETCH(int, rows);
        const QString path = file(QStringLiteral("rounding.grp"));
        const QByteArray second = record("GSM", "", "MOD12", "Port 2", "PRT04");
        store(path, (goodPort + second).left(size));
        MGroupTable groups(m_data);
        // The tables start with 32 rows, so the rows with a count of 0 show that an empty file is
        // a successful load that clears both tables.
        groups.BuildDefaultTable();
        QString error;
        QVERIFY(groups.LoadGroups(path, true, &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(groups.GroupTable.Count, rows);
        QCOMPARE(groups.SavedGroupTable.Count, rows);
        if (size == 56) {
            // The missing bytes read as blanks: 19 bytes hold the key and "Port ".
            const ItemRec &last = groups.GroupTable.Items[1];
            QCOMPARE(last.Key, QStringLiteral("MOD12"));
            // Of the 19 bytes, kind, number and key take 4 + 2 + 8 = 14. The 5 left are "Port ",
            // and the blank at the end is trimmed.
            QCOMPARE(last.Text, QStringLiteral("Port"));
            QCOMPARE(last.Parent, QString());
        }
    }

    void rowsCheckedOnLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        // A port row may have a blank kind, CDM, GSM or ERR. Its key has a board from 1 to 8 and a
        // position from 1 to 4, its number is blank, and its parent is blank or PRT01 to PRT32.
        QTest::newRow("port without type") << record("", "", "MOD84", "Port 32", "") << true;
        QTest::newRow("CDM port") << record("CDM", "", "MOD21", "Port 5", "") << true;
        QTest::newRow("ERR port in group 32") << record("ERR", "", "MOD13", "x", "PRT32") << true;
        QTest::newRow("group 01") << record("GRP", "01", "GRP01", "", "") << true;
        QTest::newRow("SIM slot 4") << record("SIM", "", "SIM844", "SIM 4", "MOD84") << true;
        // A blank kind alone passes, as in the first row; a record with nothing in it is dropped.
        QTest::newRow("blank record") << QByteArray(37, ' ') << false;
        QTest::newRow("unknown kind") << record("XYZ", "", "MOD11", "Port 1", "") << false;
        // Trimming takes blanks, not tabs: " GSM" loads in fieldsTrimmedAsStored(), "\tGSM" does
        // not.
        QTest::newRow("kind with a tab") << record("\tGSM", "", "MOD11", "Port 1", "") << false;
        QTest::newRow("key OK") << record("GSM", "", "OK", "Port 1", "") << false;
        QTest::newRow("board 9") << record("GSM", "", "MOD91", "Port 1", "") << false;
        QTest::newRow("position 5") << record("GSM", "", "MOD15", "Port 1", "") << false;
        QTest::newRow("short key") << record("GSM", "", "MOD1", "Port 1", "") << false;
        QTest::newRow("port with group number")
            << record("GSM", "07", "MOD11", "Port 1", "") << false;
        QTest::newRow("port under a port")
            << record("GSM", "", "MOD11", "Port 1", "MOD12") << false;
        // Groups run from 01 to 32, the number has to match the digits in the key, and a group has
        // no parent of its own.
        QTest::newRow("group 33") << record("GRP", "33", "GRP33", "Group 33", "") << false;
        QTest::newRow("group 00") << record("GRP", "00", "GRP00", "Group 0", "") << false;
        QTest::newRow("group without number") << record("GRP", "", "GRP07", "Group 7", "") << false;
        QTest::newRow("group number differs") << record("GRP", "05", "GRP07", "G", "") << false;
        QTest::newRow("group in a group") << record("GRP", "07", "GRP07", "G", "PRT01") << false;
        QTest::newRow("member of group 33") << record("GSM", "", "MOD11", "P", "PRT33") << false;
        QTest::newRow("member of PRT7") << record("GSM", "", "MOD11", "P", "PRT7") << false;
        // A SIM key is the port's two digits and a slot from 1 to 4, and the parent has to be that
        // same port: SIM111 goes with MOD11, not with MOD12.
        QTest::newRow("SIM slot 5") << record("SIM", "", "SIM115", "SIM 5", "MOD11") << false;
        QTest::newRow("SIM of another port") << record("SIM", "", "SIM111", "S", "MOD12") << false;
        QTest::newRow("SIM without port") << record("SIM", "", "SIM111", "SIM 1", "") << false;
        QTest::newRow("SIM key on a port row") << record("GSM", "", "SIM111", "S", "") << false;
    }

    void rowsCheckedOnLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        const QString path = file(QStringLiteral("checked.grp"));
        // The record under test stands between two good ones. They show that a dropped record
        // neither ends the reading nor shifts the next one, and they keep the file from being
        // refused as a whole.
        store(path, goodPort + bytes + goodSim);
        MGroupTable groups(m_data);
        QStringList notes;
        QString error;
        QVERIFY(groups.LoadGroups(path, true, &error, &notes));
        QVERIFY(error.isEmpty());
        QCOMPARE(groups.GroupTable.Count, kept ? 3 : 2);
        QCOMPARE(groups.GroupTable.Items.first().Key, QStringLiteral("MOD11"));
        QCOMPARE(groups.GroupTable.Items.last().Key, QStringLiteral("SIM111"));
        QCOMPARE(notes.size(), kept ? 0 : 1);
        // Notes count records from 1, so the middle record is number 2.
        if (!kept)
            QVERIFY2(notes.first().startsWith(QStringLiteral("Record 2 ")), qPrintable(notes[0]));
    }

    void unreadableFileKeepsBothTables_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray noise(37 * 40 + 11, Qt::Uninitialized);
        // A fixed seed gives the same bytes in each run, so a failure can be repeated. The 11
        // bytes over 40 records are less than half a record and are rounded away.
        QRandomGenerator random(4711);
        for (char &c : noise)
            c = char(random.bounded(256));
        QTest::newRow("random bytes") << noise;
        QTest::newRow("only bad records")
            << record("XYZ", "", "MOD11", "", "") + QByteArray(37, 'x');
    }

    void unreadableFileKeepsBothTables()
    {
        QFETCH(QByteArray, bytes);
        const QString path = file(QStringLiteral("damaged.grp"));
        store(path, bytes);
        MGroupTable groups(m_data);
        groups.BuildDefaultTable();
        // Changes the working table alone. The two tables now differ, so the checks below would
        // notice either one being copied over the other, not just a change in the row count.
        groups.GroupTable.Items[0].Parent = QStringLiteral("PRT01");
        QString error;
        QVERIFY(!groups.LoadGroups(path, true, &error));
        QVERIFY(error.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(groups.GroupTable.Count, 32);
        QCOMPARE(groups.GroupTable.Items[0].Parent, QStringLiteral("PRT01"));
        QCOMPARE(groups.SavedGroupTable.Count, 32);
        QCOMPARE(groups.SavedGroupTable.Items[0].Parent, QString());
    }

    void folderInPlaceOfTheFileIsAnError()
    {
        const QString path = file(QStringLiteral("folder.grp"));
        // Makes a folder with the file's name, so that the path exists but can be neither read nor
        // replaced as a file.
        QVERIFY(QDir().mkpath(path));
        MGroupTable groups(m_data);
        groups.BuildDefaultTable();
        QString error;
        QVERIFY(!groups.LoadGroups(path, true, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(groups.GroupTable.Count, 32);
        QVERIFY(!groups.SaveGroups(path, &error));
        QVERIFY(!error.isEmpty());
    }

    void missingFileChangesNothing()
    {
        MGroupTable groups(m_data);
        groups.BuildDefaultTable();
        QString error;
        QVERIFY(!groups.LoadGroups(file(QStringLiteral("nowhere.grp")), true, &error));
        // A missing file makes the load return false but leaves the error text empty. That is how
        // a caller tells it from a file that is there and can't be read.
        QVERIFY(error.isEmpty());
        QCOMPARE(groups.GroupTable.Count, 32);
        QCOMPARE(groups.SavedGroupTable.Count, 32);
    }

    void saveReplacesALongerFile()
    {
        const QString path = file(QStringLiteral("shorter.grp"));
        // 370 bytes are replaced by 37. The comparison with one exact record would show any bytes
        // left over from the old file.
        store(path, QByteArray(37 * 10, 'z'));
        MGroupTable groups(m_data);
        setRows(groups.GroupTable,
                {row(QString(), QString(), QStringLiteral("MOD11"), QStringLiteral("Port 1"))});
        QVERIFY(groups.SaveGroups(path));
        QCOMPARE(contents(path), record("", "", "MOD11", "Port 1", ""));

        // An empty table is saved as a file of zero bytes; the file is not removed.
        setRows(groups.GroupTable, {});
        QVERIFY(groups.SaveGroups(path));
        QCOMPARE(contents(path), QByteArray());
        QVERIFY(QFile::exists(path));
    }

    void failedSaveKeepsTheOldFile()
    {
        const QString path = file(QStringLiteral("old.grp"));
        store(path, goodPort);
        MGroupTable groups(m_data);
        fillTypicalTable(groups);

        // A file-size limit below the new file makes the write fail half-way.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
        // process. The old limit is kept because it holds for the whole process, later tests
        // included.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // The new file would need 131 * 37 = 4847 bytes, so the write stops well before its end.
        small.rlim_cur = 1000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        // The result is held back until the limit is restored. A failed check here would leave the
        // test early, with 1000 bytes still the limit for the tests after it.
        const bool ok = groups.SaveGroups(path, &error);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);

        QVERIFY(!ok);
        QVERIFY(error.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(contents(path), goodPort);
        // Still the 128 rows BuildDefaultTable() put there; the three groups were added to the
        // working table alone.
        QCOMPARE(groups.SavedGroupTable.Count, 128);
        // The pattern would also match a helper file named after the target, so the failed save
        // must leave nothing beside the old file.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("old.grp*")}, QDir::Files),
                 QStringList{QStringLiteral("old.grp")});

        // A save does not create the folders that are missing on its path.
        QVERIFY(!groups.SaveGroups(file(QStringLiteral("no/such/folder.grp")), &error));
        QVERIFY(!error.isEmpty());
    }

    void defaultFileLivesInTheProgramFolder()
    {
        MGroupTable groups(m_data);
        const QString expected =
            QDir(AppPaths::programFolder()).filePath(QStringLiteral("Data/groups.grp"));
        QCOMPARE(groups.DefaultGroupsFile(), expected);
        groups.BuildDefaultTable();
        QVERIFY(groups.SaveGroups(QString()));
        QCOMPARE(contents(expected).size(), 32 * 37);
        setRows(groups.GroupTable, {});
        QVERIFY(groups.LoadGroups(QString(), true));
        QCOMPARE(groups.GroupTable.Count, 32);

        // The path is taken relative to the program folder. No file has this name yet, so the load
        // fails, and the save then creates it in the data folder.
        m_data.GroupsFilePath = QStringLiteral("Data/groupsESN-1.dat");
        QVERIFY(!groups.LoadGroups(QString(), true));
        QVERIFY(groups.SaveGroups(QString()));
        QVERIFY(QFile::exists(
            QDir(AppPaths::dataFolder()).filePath(QStringLiteral("groupsESN-1.dat"))));
    }

    void defaultFileNeverOutsideTheProgramFolder_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("empty") << QString();
        QTest::newRow("parent folder") << QStringLiteral("../groups.grp");
        // Begins inside the program folder and climbs out of it, so looking at the start of the
        // path is not enough.
        QTest::newRow("through Data") << QStringLiteral("Data/../../groups.grp");
        QTest::newRow("absolute") << m_dir.filePath(QStringLiteral("abs.grp"));
        QTest::newRow("the folder itself") << QStringLiteral(".");
        // The text of this path stays inside the folder; it leads out only through the link that
        // the test makes.
        QTest::newRow("link out") << QStringLiteral("out/groups.grp");
    }

    void defaultFileNeverOutsideTheProgramFolder()
    {
        QFETCH(QString, relative);
        const QString outside = m_dir.filePath(QStringLiteral("outside"));
        QDir().mkpath(outside);
        // The program folder is kept for the whole class, so from the second data row on the link
        // is already there and this call changes nothing.
        QFile::link(outside, QDir(AppPaths::programFolder()).filePath(QStringLiteral("out")));
        m_data.GroupsFilePath = relative;
        MGroupTable groups(m_data);
        groups.BuildDefaultTable();
        // A refused path gives an empty file name. Saving and loading must both stop at that, and
        // the checks below look in the places the paths lead to.
        QCOMPARE(groups.DefaultGroupsFile(), QString());
        QString error;
        QVERIFY(!groups.SaveGroups(QString(), &error));
        QVERIFY(error.contains(QStringLiteral("not in the program folder")));
        QVERIFY(!groups.LoadGroups(QString(), true, &error));
        QCOMPARE(groups.GroupTable.Count, 32);
        QVERIFY(QDir(outside).isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("abs.grp"))));
        QVERIFY(!QFile::exists(
            QDir(AppPaths::programFolder()).filePath(QStringLiteral("../groups.grp"))));
    }
};

// Starts a QCoreApplication without a GUI, which is enough because no widget is used here.
QTEST_GUILESS_MAIN(TstGroupsFile)
#include "tst_groupsfile.moc"
