/*
 * Drives the calls page as an operator would and checks the list, the total, the boxes, the files
 * written and the saved settings. A rig joins the page to a console whose prompts are answered by
 * a script and to an emulated gateway that can hand over call records. Tests put rows into the
 * database file, call the page's click handlers and read back what it lists; file and printer
 * dialogs are replaced by callbacks. Since the page works on the file at the console's database
 * path, rows can be added or counted there by separate connections while the page is in use.
 */
#include "EmulatedCallRecords.h"
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "OtherReaders.h"
#include "ScriptedPrompter.h"
#include "SettingsFile.h"
#include "TestPaths.h"
#include "cdr/CallsDatabase.h"
#include "cdr/CallsReportPrinter.h"
#include "controls/common/oPw_ListView_Xtended_Sort.h"
#include "link/Console.h"
#include "mainwin/pages/CallsPage.h"
#include "model/SerialFileName.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// The blanks inside the time texts matter to the printed report, which takes the clock time and
// the date from them as separate columns.
QStringList row(const QString &port, const QString &dialled)
{
    return {port,
            "1",
            "IN",
            "Voice",
            "S1",
            dialled,
            "200",
            "07-12-25 14:30:05 We",
            "07-12-25 14:31:00 We",
            "07-12-25 14:32:10 We",
            "1.10",
            "16",
            "31",
            "-73db",
            "512",
            "42501"};
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the word "missing", so it is not mistaken for an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

int pdfPages(const QString &path)
{
    const QByteArray pdf = bytesOf(path);
    // Counts the page objects by the character that follows the type. The tree node "/Type /Pages"
    // goes on with an s and is not counted.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>") +
               pdf.count("/Type /Page/"));
}

// The calls page on a console whose gateway 12345 has a database with rows, and the emulated
// gateway with its call records for the console to link up to.
struct PageRig
{
    // The prompter is attached before a test can make the page ask anything. The serial number and
    // the database path are set together, as the page needs both to list calls.
    PageRig()
    {
        console.prompter.attach(prompter);
        console.data.Gateway.ESN = QStringLiteral("12345");
        console.data.CDRDatabasePath = SerialFileName::CDRDatabasePath(QStringLiteral("12345"));
        page.setUpSorter();
    }
    void storeRows(const QList<QStringList> &rows)
    {
        CallsDatabase db;
        db.open(console.data.CDRDatabasePath);
        for (const QStringList &r : rows) {
            // The dialled number doubles as the record's id. Each row is confirmed at once, so
            // none is left awaiting, and the connection closes at the end of the function, before
            // the page reads the file.
            db.store(QStringLiteral("11"), r[5], r);
            db.confirm(QStringLiteral("11"));
        }
    }
    // Finds a control by its object name. A name that no control has gives a null pointer, which
    // the callers use without a check.
    template <class T> T *child(const QString &name) { return page.findChild<T *>(name); }
    QString total() { return child<QLabel>(QStringLiteral("lblCDRTotal"))->text(); }
    QStringList column(int c)
    {
        // Goes through the rows in the order the page shows them, so a test can check the sorting
        // by one column.
        QStringList texts;
        for (const QStringList &r : page.listedRows())
            texts.append(r[c]);
        return texts;
    }

    bool linkUp() { return connectToEmulator(console.link, gateway); }
    bool download()
    {
        console.cdrDownload.StartCDRDownload();
        // The wait keeps the event loop running, which the link and the download need to get on,
        // and gives up after 30 seconds.
        return QTest::qWaitFor([this] { return !console.cdrDownload.CdrBusy(); }, 30000);
    }
    // Counts in the file and not in the list, through a separate connection.
    qint64 stored() const { return CallsDatabase::rowsIn(console.data.CDRDatabasePath); }

    // The order of the members matters: the records refer to the gateway and the page to the
    // console, so each is built after what it uses and destroyed before it.
    ScriptedPrompter prompter;
    GatewayEmulator gateway;
    EmulatedCallRecords records{gateway};
    Console console;
    CallsPage page{console, nullptr};
};

// Rows of a CSV export with its header row.
qsizetype csvRows(const QString &path)
{
    // In the export each line is followed by an empty one, so the double line end occurs once a
    // line. Three rows and the header give 4, less 1 for the header is 3.
    return bytesOf(path).count("\r\n\r\n") - 1;
}

// Ports and dialled numbers sort differently, and the ports differ as text (10, 2, 9) and as
// numbers (2, 9, 10), so the order found tells which column and which comparison were used.
const QList<QStringList> ThreeRows{row("9", "300"), row("10", "100"), row("2", "200")};

} // namespace

class TstCallsPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The folder is renewed before the rig is built, as the rig's constructor asks for the
        // database path.
        freshProgramFolder();
        rig = std::make_unique<PageRig>();
    }
    void cleanup() { rig.reset(); }

    void refreshListsTheDatabaseSorted()
    {
        rig->storeRows(ThreeRows);
        rig->page.cmdCallsRefresh_Click();
        QCOMPARE(rig->total(), QStringLiteral("3"));
        // Descending on the first column as text, which carries the mark.
        QCOMPARE(rig->column(0), (QStringList{"9", "2", "10"}));
        auto *list = rig->child<QTreeView>(QStringLiteral("lsvCallReport"));
        QCOMPARE(list->header()->sortIndicatorSection(), 0);
        QCOMPARE(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(list->model()->headerData(5, Qt::Horizontal).toString(),
                 QStringLiteral("Dialed \\ CLI number"));
    }

    // Shown again, the list is read only when it is not loaded or holds another gateway's rows.
    void shownListsEachGatewayOnce()
    {
        rig->storeRows(ThreeRows);
        rig->page.pageShown();
        QCOMPARE(rig->total(), QStringLiteral("3"));
        // The file now holds four rows, but the total stays at 3 because the list is loaded and
        // the gateway is the same.
        rig->storeRows({row("5", "500")});
        rig->page.pageShown();
        QCOMPARE(rig->total(), QStringLiteral("3"));
        // The other gateway has no calls. The total must turn to 0 and not keep the count of the
        // one before.
        rig->console.data.CDRDatabasePath = SerialFileName::CDRDatabasePath(QStringLiteral("777"));
        rig->page.pageShown();
        QCOMPARE(rig->total(), QStringLiteral("0"));
        QVERIFY(rig->page.listedRows().isEmpty());
        // The list is read again on the next showing, and the fourth row stored above now appears.
        rig->page.clearCallsListLoaded();
        rig->console.data.CDRDatabasePath =
            SerialFileName::CDRDatabasePath(QStringLiteral("12345"));
        rig->page.pageShown();
        QCOMPARE(rig->total(), QStringLiteral("4"));
    }

    void refreshWithoutSerialDoesNothing()
    {
        rig->storeRows(ThreeRows);
        // Path and rows are still there, so only the empty serial number can hold the refresh
        // back. The total stays blank, where a list that was read and found empty shows 0.
        rig->console.data.Gateway.ESN.clear();
        rig->page.cmdCallsRefresh_Click();
        QVERIFY(rig->page.listedRows().isEmpty());
        QCOMPARE(rig->total(), QString());
    }

    void damagedDatabaseListsNothing()
    {
        QFile file(rig->console.data.CDRDatabasePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file exists but is no database. The total must stay blank, as 0 would say that the
        // calls had been read.
        file.write(QByteArray(3000, 'q'));
        file.close();
        rig->page.cmdCallsRefresh_Click();
        QCOMPARE(rig->total(), QString());
        QVERIFY(rig->page.listedRows().isEmpty());
    }

    void headerClicksSortAndNewRowsLandInPlace()
    {
        rig->storeRows(ThreeRows);
        rig->page.cmdCallsRefresh_Click();
        auto *list = rig->child<QTreeView>(QStringLiteral("lsvCallReport"));
        // The signal is sent by hand in place of a mouse click. The list starts sorted on column
        // 0, so the first click on another column sorts it ascending and the second turns it
        // round.
        emit list->header()->sectionClicked(5);
        QCOMPARE(rig->column(5), (QStringList{"100", "200", "300"}));
        QCOMPARE(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        emit list->header()->sectionClicked(5);
        QCOMPARE(rig->column(5), (QStringList{"300", "200", "100"}));
        QCOMPARE(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        emit list->header()->sectionClicked(0);
        QCOMPARE(rig->column(0), (QStringList{"10", "2", "9"}));

        CdrRec record;
        // Only the port is filled in. As text "3" belongs between "2" and "9", so the row goes to
        // index 2, and its unset last field must read as empty.
        record.port = QStringLiteral("3");
        rig->page.callRecordStored(record, rig->console.data.CDRDatabasePath);
        QCOMPARE(rig->column(0), (QStringList{"10", "2", "3", "9"}));
        QCOMPARE(rig->total(), QStringLiteral("4"));
        QCOMPARE(rig->page.listedRows()[2][15], QString());
    }

    void typedComparisons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        QTest::newRow("text") << 0 << "10"
                              << "9" << true;
        QTest::newRow("article") << 1 << "the zebra"
                                 << "b" << false;
        // Here the type decides: as text "9" comes after "10", and "-42" in the next case comes
        // after "-3".
        QTest::newRow("numbers") << 2 << "9"
                                 << "10" << true;
        QTest::newRow("negatives") << 3 << "-42"
                                   << "-3" << true;
        QTest::newRow("signs") << 4 << "-0.5"
                               << "0.25" << true;
        QTest::newRow("dates") << 5 << "2007-12-25"
                               << "2008-01-02" << true;
        QTest::newRow("times") << 6 << "09:05:00"
                               << "10:00:00" << true;
    }
    void typedComparisons()
    {
        QFETCH(int, type);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        QCOMPARE(oPw_ListView_Xtended_Sort::lessThan(a, b, type), less);
    }

    void clearAsksFirst()
    {
        rig->storeRows(ThreeRows);
        rig->page.cmdCallsRefresh_Click();
        // The answer is laid down before the click, because the handler asks and goes on within
        // the same call. With No, both the list and the file must stay.
        rig->prompter.answer({Prompter::No});
        rig->page.cmdCallsClear_Click();
        QCOMPARE(rig->page.listedRows().size(), 3);
        QVERIFY(QFile::exists(rig->console.data.CDRDatabasePath));
        rig->prompter.answer({Prompter::Yes});
        rig->page.cmdCallsClear_Click();
        QVERIFY(rig->page.listedRows().isEmpty());
        QCOMPARE(rig->total(), QStringLiteral("0"));
        // The file itself goes, not just its rows.
        QVERIFY(!QFile::exists(rig->console.data.CDRDatabasePath));
        const ScriptedPrompter::Box &box = rig->prompter.boxes.last();
        QCOMPARE(box.text, QStringLiteral("this action will clear all the calls report !. \r\n"
                                          "are you sure that you want to continue?"));
        QCOMPARE(box.title, QStringLiteral("warning"));
        // Yes is the default here, while the question about replacing a file defaults to No.
        QCOMPARE(box.defaultButton, Prompter::Yes);
    }

    void exportsFollowTheOrderShown()
    {
        rig->storeRows(ThreeRows);
        rig->page.cmdCallsRefresh_Click();
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("calls.csv"));
        // Stands in for the file dialog. The lambda refers to local variables, so it must not be
        // called once the test function has returned.
        rig->page.chooseSaveFile = [&](const QString &) { return csv; };
        rig->page.cmdCDRExport_Click(1);
        const QByteArray bytes = bytesOf(csv);
        QVERIFY(bytes.startsWith("Port,Sim,"));
        // A header and three rows, each with two line ends, have 8 newlines, and splitting at them
        // gives 9 pieces.
        QCOMPARE(bytes.split('\n').size(), 9);
        // The list shows 9, 2, 10 while the file holds 9, 10, 2, so this order can only come from
        // the list. The leading newline ties each match to the start of a line.
        QVERIFY(bytes.indexOf("\n9,1,") < bytes.indexOf("\n2,1,"));
        QVERIFY(bytes.indexOf("\n2,1,") < bytes.indexOf("\n10,1,"));

        const QString xml = dir.filePath(QStringLiteral("calls.xml"));
        rig->page.chooseSaveFile = [&](const QString &) { return xml; };
        rig->page.cmdCDRExport_Click(3);
        QVERIFY(bytesOf(xml).startsWith("<?xml version=\"1.0\"?>\r\n<CDR12345>\r\n"));
        // Both targets are new files, so no question about replacing comes up.
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void replaceQuestionKeepsOrReplaces()
    {
        rig->storeRows(ThreeRows);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("copy.db"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        rig->page.chooseSaveFile = [&](const QString &) { return target; };
        rig->prompter.answer({Prompter::No});
        rig->page.cmdCDRExport_Click(2);
        // After No the old content is untouched.
        QCOMPARE(bytesOf(target), "old");
        QCOMPARE(rig->prompter.boxes.last().text,
                 target + QStringLiteral("  already exists.\r\nDo you want to replace it?"));
        QCOMPARE(rig->prompter.boxes.last().defaultButton, Prompter::No);

        rig->prompter.answer({Prompter::Yes});
        rig->page.cmdCDRExport_Click(2);
        // The copy matches the database byte for byte and leaves nothing of the old file.
        QCOMPARE(bytesOf(target), bytesOf(rig->console.data.CDRDatabasePath));

        // No database yet: the old file stays and nothing is said.
        QFile::remove(rig->console.data.CDRDatabasePath);
        rig->prompter.answer({Prompter::Yes});
        const QByteArray before = bytesOf(target);
        rig->page.cmdCDRExport_Click(2);
        QCOMPARE(bytesOf(target), before);
        // One box for each of the three clicks: the question came up the third time too, and no
        // further box followed it.
        QCOMPARE(rig->prompter.boxes.size(), 3);
    }

    // What the operator does while a record awaits its confirmation undoes no store: no record
    // is lost, no box comes, the total is the database's and a later export holds every row.
    void clicksWhileARecordAwaitsItsConfirmation_data()
    {
        QTest::addColumn<int>("click");       // an export button, 0 Refresh, -1 Clear
        QTest::addColumn<qint64>("exported"); // rows of the export clicked, -1 none
        // The awaiting record is already in the file but not in the CSV, so the CSV has the 3 rows
        // from before while the database copy has 4.
        QTest::newRow("export CSV") << 1 << qint64(3);
        QTest::newRow("export database") << 2 << qint64(4);
        // The rows in the XML file are not counted; this case checks that the click disturbs
        // neither the download nor the later export.
        QTest::newRow("export XML") << 3 << qint64(-1);
        QTest::newRow("refresh") << 0 << qint64(-1);
        QTest::newRow("clear") << -1 << qint64(-1);
    }
    void clicksWhileARecordAwaitsItsConfirmation()
    {
        QFETCH(int, click);
        QFETCH(qint64, exported);
        rig->storeRows(ThreeRows);
        rig->page.cmdCallsRefresh_Click();
        QVERIFY(rig->linkUp());
        rig->records.addRecords(QStringLiteral("31"), 2);
        rig->records.setDelays(0, 500);
        // Started without the rig's download(), which would return only after both records were
        // through and leave no moment for the click.
        rig->console.cdrDownload.StartCDRDownload();
        // Waiting for this line at the gateway puts the click after the first record is stored and
        // before its confirmation is through. Without the wait the click could come before any
        // record.
        QTRY_VERIFY(rig->gateway.receivedLines().contains(QStringLiteral("C_CDR31,2,1")));
        QTemporaryDir dir;
        const QString during = dir.filePath(QStringLiteral("during"));
        rig->page.chooseSaveFile = [&](const QString &) { return during; };
        if (click > 0) {
            rig->page.cmdCDRExport_Click(click);
        } else if (click == 0) {
            rig->page.cmdCallsRefresh_Click();
            // The refresh reads the file, so the awaiting record is counted: 3 and 1.
            QCOMPARE(rig->total(), QStringLiteral("4"));
        } else {
            rig->prompter.answer({Prompter::Yes});
            // Deletes the file while a record in it still awaits its confirmation. The download
            // has to carry on and store the second record in a new file.
            rig->page.cmdCallsClear_Click();
        }
        QVERIFY(QTest::qWaitFor([this] { return !rig->console.cdrDownload.CdrBusy(); }, 30000));

        // The gateway has no record left, so both were confirmed whatever was clicked.
        QCOMPARE(rig->records.recordCount(QStringLiteral("31")), 0);
        // Counts the records fetched, so it is 2 even when the row of the first was cleared.
        QCOMPARE(rig->console.cdrDownload.CdrDone(), 2);
        const qint64 rows = rig->stored();
        // Three rows and two downloaded ones make 5. After a clear only the second record, stored
        // later, is left.
        QCOMPARE(rows, click < 0 ? 1 : 5);
        QCOMPARE(rig->total(), QString::number(rows));
        // The one box allowed is the question that Clear itself asks.
        QCOMPARE(rig->prompter.boxes.size(), click < 0 ? 1 : 0);
        // Each kind of file is counted its own way: the database copy by a query, the CSV by its
        // line ends.
        if (click == 2)
            QCOMPARE(CallsDatabase::rowsIn(during), exported);
        else if (exported >= 0)
            QCOMPARE(csvRows(during), exported);
        const QString after = dir.filePath(QStringLiteral("after.csv"));
        rig->page.chooseSaveFile = [&](const QString &) { return after; };
        // By now the list has caught up with the file, so a CSV taken from it holds every stored
        // row.
        rig->page.cmdCDRExport_Click(1);
        QCOMPARE(csvRows(after), rows);
    }

    // The sqlite3 tool and another connection have the file open: the copy still holds every
    // record the download stored.
    void databaseExportIsWholeWhileOthersReadTheFile()
    {
        QVERIFY(rig->linkUp());
        rig->records.addRecords(QStringLiteral("21"), 3);
        QVERIFY(rig->download());
        QCOMPARE(rig->stored(), 3);
        // Kept alive to the end of the test, so the file stays open elsewhere during the whole
        // export.
        const OtherReaders readers(rig->console.data.CDRDatabasePath);
        QVERIFY(readers.reading());
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.db"));
        rig->page.chooseSaveFile = [&](const QString &) { return copy; };
        rig->page.cmdCDRExport_Click(2);
        QCOMPARE(CallsDatabase::rowsIn(copy), 3);
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"), {copy, QStringLiteral("SELECT sim FROM CDR")});
        // The tool reads the copy without Qt, which shows that it is a complete database by
        // itself. The emulated records all have 1 as their sim.
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.readAllStandardOutput(), "1\n1\n1\n");
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void saveSettings_data()
    {
        QTest::addColumn<QString>("downLimit");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("path"); // "tmp" a folder of the test, "file" a file in it
        QTest::addColumn<int>("format");   // -1 none
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("savedLimit");
        QTest::addColumn<bool>("pathRefused");
        QTest::addColumn<QString>("barText");

        QTest::newRow("as typed") << "5"
                                  << "200"
                                  << "tmp" << 1 << true << "5" << false
                                  << "Next check will start in 5 min";
        // The two number fields are treated differently: the down limit "abc" is saved as 0, while
        // the maximum is saved as typed.
        QTest::newRow("limit abc")
            << "abc"
            << "abc"
            << "tmp" << 0 << false << "0" << false << "Auto downloading is disable";
        QTest::newRow("empty path")
            << "0"
            << "10"
            << "" << 2 << false << "0" << true << "Auto downloading is disable";
        QTest::newRow("missing path")
            << "1"
            << "10"
            << "/no/such/folder" << 2 << false << "1" << true << "Next check will start in 1 min";
        // The path is asked only to exist, so that of a plain file is accepted. The case also
        // picks no format, which is saved as 3.
        QTest::newRow("a file passes")
            << "1"
            << "10"
            << "file" << -1 << false << "1" << false << "Next check will start in 1 min";
    }
    void saveSettings()
    {
        QFETCH(QString, downLimit);
        QFETCH(QString, max);
        QFETCH(QString, path);
        QFETCH(int, format);
        QFETCH(bool, header);
        QFETCH(QString, savedLimit);
        QFETCH(bool, pathRefused);
        QFETCH(QString, barText);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("x.txt"));
        // Creates the file, since the "file" case needs a path that exists.
        QFile(file).open(QIODevice::WriteOnly);
        const QString typed = path == u"tmp" ? dir.path() : path == u"file" ? file : path;
        rig->child<QLineEdit>(QStringLiteral("txtCDRDownLimit"))->setText(downLimit);
        rig->child<QLineEdit>(QStringLiteral("txtCDRRecordLimit"))->setText(max);
        rig->child<QLineEdit>(QStringLiteral("txtCDRPath"))->setText(typed);
        // With -1 no option is touched, which stands for an operator who never chose one.
        if (format >= 0)
            rig->child<QRadioButton>(QStringLiteral("optCDRFormat%1").arg(format))
                ->setChecked(true);
        rig->child<QCheckBox>(QStringLiteral("chkCDRIncludeHeader"))->setChecked(header);
        rig->page.cmdCDRSaveSetting_Click();

        // A refused path is replaced by the data folder, and the checks below expect it in the
        // settings, in the page's field and in the console's data alike.
        const QString savedPath = pathRefused ? AppPaths::dataFolder() : typed;
        const QString section = QStringLiteral("CDRConfig/");
        // The whole list is compared, so a missing, extra or reordered entry fails as well.
        QCOMPARE(SettingsFile::stored(),
                 (QStringList{section + "DownLimit=" + savedLimit,
                              section + "Header=" + (header ? "1" : "0"), section + "Mode=0",
                              section + "Max=" + max,
                              section + "Format=" + QString::number(format < 0 ? 3 : format),
                              section + "Path=" + savedPath}));
        // The page shows what was saved and not what was typed: "abc" turns into "0".
        QCOMPARE(rig->child<QLineEdit>(QStringLiteral("txtCDRDownLimit"))->text(), savedLimit);
        QCOMPARE(rig->child<QLineEdit>(QStringLiteral("txtCDRPath"))->text(), savedPath);
        QCOMPARE(rig->console.data.Cdr.Path, savedPath);
        QCOMPARE(rig->console.data.Cdr.Header, header ? 1 : 0);
        QCOMPARE(rig->prompter.boxes.size(), pathRefused ? 1 : 0);
        if (pathRefused) {
            QCOMPARE(rig->prompter.boxes[0].text,
                     QStringLiteral("Path not found ,the path will changed to default value."));
            QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("path not found"));
        }
        // Saving updates the bar at once: a limit of 0 shows that automatic downloading is off,
        // any other limit shows the minutes to the next check.
        QCOMPARE(rig->console.cdrBar.run().text(), barText);
    }

    void includeHeaderOnlyForCsv()
    {
        auto *header = rig->child<QCheckBox>(QStringLiteral("chkCDRIncludeHeader"));
        for (const char *format : {"0", "1", "2"}) {
            rig->console.data.Cdr.Format = QString::fromLatin1(format);
            rig->page.showCdrSettings();
            QCOMPARE(header->isEnabled(), QByteArray(format) == "1");
        }
        // click() sends the clicked signal as a press by the operator does; setChecked() would
        // not.
        rig->child<QRadioButton>(QStringLiteral("optCDRFormat0"))->click();
        QVERIFY(!header->isEnabled());
    }

    // The stored form picks its option; anything else picks the first, the default form.
    void storedFormatSelectsItsOption_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("option");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("no option's") << "3" << 0;
        // Turned into a number, "1.5" or " 2" could pass for an option. Only the exact texts "0",
        // "1" and "2" count.
        QTest::newRow("a fraction") << "1.5" << 0;
        QTest::newRow("a blank before") << " 2" << 0;
        QTest::newRow("text") << "abc" << 0;
    }
    void storedFormatSelectsItsOption()
    {
        QFETCH(QString, format);
        QFETCH(int, option);
        // Starts from the last option, so falling back to the first has to change the choice and
        // cannot pass by leaving things as they were.
        rig->child<QRadioButton>(QStringLiteral("optCDRFormat2"))->setChecked(true);
        rig->console.data.Cdr.Format = format;
        rig->page.showCdrSettings();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig->child<QRadioButton>(QStringLiteral("optCDRFormat%1").arg(i))->isChecked(),
                     i == option);
        // The header box follows the option picked, not the stored text: it is enabled for CSV
        // alone.
        QCOMPARE(rig->child<QCheckBox>(QStringLiteral("chkCDRIncludeHeader"))->isEnabled(),
                 option == 1);
    }

    void barCaptionBeforeAnyDownload()
    {
        QCOMPARE(rig->console.cdrBar.run().text(), QStringLiteral("CDR Downloading progres"));
    }

    void printLines()
    {
        const QStringList lines = CallsReportPrinter::reportLines(
            {row("9", "0551234")}, ClockCaptions{"14", "30", "05", "25/12/07"});
        // Five lines of heading and one for the single row.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("Talquin Communication -Oskenar "));
        QCOMPARE(lines[1], QStringLiteral("-Oskenar Time: 14:30:05 - 25/12/07"));
        QCOMPARE(lines[2], QString(95, u'-'));
        QCOMPARE(lines[3], QStringLiteral("[port #]   [Sim #]   [Phone #]      [Connect Time]   "
                                          "[Desconnect Time]   [Date]    [Total Time]"));
        QCOMPARE(lines[4], lines[2]);
        // The clock times are cut from the connect and disconnect fields and the date stands in a
        // column of its own: "07-12-25 14:31:00 We" gives 14:31:00 and 07-12-25.
        QCOMPARE(lines[5], QStringLiteral("9    1      0551234      14:31:00      14:32:10      "
                                          "07-12-25      1.10      "));
        // With empty fields only the gaps are left: 4 blanks after the port and 6 after each of
        // the other six columns, 40 in all. Empty time texts and a seventeenth field must do no
        // harm.
        QCOMPARE(CallsReportPrinter::rowLine(QStringList(16, QString()) << QString()).size(),
                 4 + 6 * 6);
    }

    void printToPdf_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("pages"); // -1: no file
        QTest::newRow("empty list") << 0 << 1 << true << 1;
        // Copies are written out as pages of the file, so one page printed twice gives 2.
        QTest::newRow("two copies") << 1 << 2 << true << 2;
        QTest::newRow("page break") << 200 << 1 << true << 3;
        QTest::newRow("cancel") << 1 << 1 << false << -1;
    }
    void printToPdf()
    {
        QFETCH(int, rows);
        QFETCH(int, copies);
        QFETCH(bool, accepted);
        QFETCH(int, pages);
        QList<QStringList> stored;
        // The ports run from 1 to 32 and start over, while the dialled number counts on, so each
        // row is stored under an id of its own.
        for (int i = 0; i < rows; ++i)
            stored.append(row(QString::number(i % 32 + 1), QString::number(i)));
        rig->storeRows(stored);
        rig->page.cmdCallsRefresh_Click();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        // Stands in for the printer dialog: it sends the output to a PDF file and returns whether
        // the operator accepted.
        rig->page.choosePrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setCopyCount(copies);
            return accepted;
        };
        rig->page.cmdPrint_Click();
        // After a cancel there must be no file, even though the printer was already given a name
        // for it.
        if (pages < 0)
            QVERIFY(!QFile::exists(pdf));
        else
            QCOMPARE(pdfPages(pdf) >= pages, true);
        // Only the short reports have an exact page count. How many rows fit on a page depends on
        // the fonts of the machine, so the long one has just a lower limit.
        if (pages == 1 || pages == 2)
            QCOMPARE(pdfPages(pdf), pages);
        QVERIFY(rig->prompter.boxes.isEmpty());
    }

    void screenshot()
    {
        QList<QStringList> stored;
        for (int i = 0; i < 12; ++i)
            stored.append(row(QString::number(i + 1), QStringLiteral("05512340%1").arg(i)));
        rig->storeRows(stored);
        rig->page.cmdCallsRefresh_Click();
        // The bar is set by hand to show a download under way without running one.
        rig->console.cdrBar.run().setText(QStringLiteral(" 33%   PORT: 3 MCU: 1"));
        rig->console.cdrBar.run().SetProgress(33);
        rig->page.resize(1240, 640);
        rig->page.show();
        // Grabbing waits until the window is on screen, so the picture has the final layout.
        QVERIFY(QTest::qWaitForWindowExposed(&rig->page));
        const QImage image = rig->page.grab().toImage();
        QVERIFY(!image.isNull());
        bool varied = false;
        // Looks at every seventh pixel in both directions and stops at the first that differs from
        // the corner. A page that painted nothing would be of one colour.
        for (int y = 0; y < image.height() && !varied; y += 7) {
            for (int x = 0; x < image.width() && !varied; x += 7)
                varied = image.pixel(x, y) != image.pixel(0, 0);
        }
        QVERIFY(varied);
        // The picture is kept beside the test program, where it can be looked at after the run.
        QDir folder(QCoreApplication::applicationDirPath());
        folder.mkpath(QStringLiteral("screenshots"));
        QVERIFY(image.save(folder.filePath(QStringLiteral("screenshots/callspage.png"))));
    }

private:
    std::unique_ptr<PageRig> rig;
};

// The page is made of widgets, so this test needs the full application object and a display or a
// platform plugin that stands in for one.
QTEST_MAIN(TstCallsPage)
#include "tst_callspage.moc"
