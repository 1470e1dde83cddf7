/*
 * Tests the export of call records to CSV, XML and a database copy at two levels. The lower tests
 * feed hand-made rows to CdrExports through in-memory buffers and compare the bytes. The upper
 * ones build an ExportRig, whose console, report and recording view work on one configuration, and
 * start an export either by storing one more record or by calling SaveCDRFile. They then check the
 * export folder, whether the live database file is gone, and what the view recorded. Format and
 * folder are set in the configuration before the export starts.
 */
#include "RecordingCallsView.h"
#include "TestPaths.h"
#include "cdr/CallsDatabase.h"
#include "cdr/CallsReport.h"
#include "cdr/CdrExports.h"
#include "link/Console.h"
#include "model/AppPaths.h"
#include "model/SerialFileName.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Gives the 16 fields in the column order of HeaderRow. Port and operator ID are the parameters
// because they are the first and last columns, where separator and escaping mistakes show at the
// edges of a record.
QStringList row(const QString &port, const QString &operatorId = QStringLiteral("42501"))
{
    return {port,
            "1",
            "IN",
            "Voice",
            "S1",
            "100",
            "200",
            "07-12-25 14:30:05 We",
            "07-12-25 14:30:05 We",
            "07-12-25 14:32:10 We",
            "2.05",
            "16",
            "31",
            "-73db",
            "512",
            operatorId};
}

CdrExports::RowSource rowsOf(const QList<QStringList> &rows)
{
    // The list is captured by value, so the returned source stays usable after the caller's
    // temporary list is gone.
    return [rows](const CdrExports::RowSink &sink) {
        for (const QStringList &r : rows)
            sink(r);
        return true;
    };
}

QByteArray csvOf(const QList<QStringList> &rows, bool header)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A refused export yields the text "failed", which matches no expected output, so the
    // comparison in the test reports it.
    if (!CdrExports::CSVExport(buffer, rowsOf(rows), header))
        return "failed";
    return buffer.data();
}

QByteArray xmlOf(const QList<QStringList> &rows, const QString &root)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!CdrExports::XMLExport(buffer, rowsOf(rows), root))
        return "failed";
    return buffer.data();
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // "missing" keeps a file that can't be opened apart from one that is there but empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// Every field, the last one too, is followed by a comma, and the line ends in a doubled CRLF.
// Counting "\r\n\r\n" in an export therefore gives the number of records plus one for the header.
const QByteArray HeaderRow = "Port,Sim,Direction,Type of call,Sim ID,Dialed \\ CLI number,"
                             "Calling \\ Redirect number,Originate Time,AnswerTime,"
                             "Disconnect Time,Duration,Clear Cause,Release Cause,RSSI,BCCH,"
                             "Operator ID,\r\n\r\n";
const QByteArray RowNine = "9,1,IN,Voice,S1,100,200,07-12-25 14:30:05 We,07-12-25 14:30:05 We,"
                           "07-12-25 14:32:10 We,2.05,16,31,-73db,512,42501,\r\n\r\n";

// A console whose database holds rows stored before any list was read, and a report that
// stores one more record through the download's path.
struct ExportRig
{
    // Rows get the ports "1" to "rowsBefore", so a test can tell them from the record of storeOne,
    // which has port "9". Format "1" is CSV; tests that want another form change it afterwards.
    explicit ExportRig(int rowsBefore)
    {
        console.data.Gateway.ESN = QStringLiteral("12345");
        console.data.CDRDatabasePath = SerialFileName::CDRDatabasePath(QStringLiteral("12345"));
        CdrConfig &config = console.data.Cdr;
        config.Mode = QStringLiteral("0");
        config.Max = QStringLiteral("3");
        config.Format = QStringLiteral("1");
        config.Header = 1;
        config.Path = folder.path();
        // The folder must hold something: an export set to an empty folder goes to the data folder
        // instead, and the tests looking in this folder would find nothing. The name doesn't match
        // "CDR_*", so exports() leaves it out.
        QFile(QDir(folder.path()).filePath(QStringLiteral("keep.txt"))).open(QIODevice::WriteOnly);
        CallsDatabase db;
        db.open(console.data.CDRDatabasePath);
        for (int i = 0; i < rowsBefore; ++i) {
            db.store(QStringLiteral("11"), QString::number(i), row(QString::number(i + 1)));
            db.confirm(QStringLiteral("11"));
        }
    }
    // Stores the record as awaiting, then confirms it under the same key; if the first step fails,
    // the confirmation is skipped and the result is false. With two rows stored before, this is
    // the third and reaches Max "3", which sets off the automatic export.
    bool storeOne()
    {
        CdrRec record;
        record.port = QStringLiteral("9");
        record.RecordId = QStringLiteral("99");
        return report().storeAwaiting(QStringLiteral("31"), record) &&
               report().confirm(QStringLiteral("31"), record);
    }
    CallsReport &report() { return console.cdrDownload.report(); }
    QStringList exports(const QString &in) const
    {
        return QDir(in).entryList({QStringLiteral("CDR_*")}, QDir::Files);
    }

    // Members are destroyed in reverse order: the view goes before the console it refers to, and
    // the folder is removed last.
    QTemporaryDir folder;
    Console console;
    RecordingCallsView view{console};
};

} // namespace

class TstCdrExports : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. The rows of
    // emptyOrMissingFolderGoesToData each expect exactly one export in the data folder, so
    // leftovers from the row before would break them.
    void init() { freshProgramFolder(); }

    void csvLayout()
    {
        QCOMPARE(csvOf({row("9")}, true), HeaderRow + RowNine);
        QCOMPARE(csvOf({row("9")}, false), RowNine);
        QCOMPARE(csvOf({}, true), HeaderRow);
    }

    // The database's rows, ASCII or not, a field holding the joining separator, a NUL, a byte
    // that is no UTF-8: the same bytes as the export of the fields one by one.
    void joinedCsvIsTheSameBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rows.db"));
        CallsDatabase db;
        QVERIFY(db.open(path));
        // The literal "a\x1f" "b" is split because b is a hex digit and would otherwise be read as
        // part of the escape. The explicit length 3 keeps the NUL and the letter after it.
        for (const QString &odd : {QStringLiteral("plain"), QStringLiteral("M\u00fcller, \u20ac"),
                                   QStringLiteral("a\x1f"
                                                  "b"),
                                   QString::fromUtf16(u"n\0l", 3)}) {
            QVERIFY(db.store(QStringLiteral("11"), odd, row(odd, odd)));
        }
        {
            // The invalid byte goes in as SQL, since a QString can't carry it unchanged. The inner
            // scope ends the connection handle before removeDatabase, which Qt requires.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(
                QStringLiteral("INSERT INTO CDR (port) VALUES (CAST(x'ff41' AS TEXT))")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QBuffer fields;
        fields.open(QIODevice::WriteOnly);
        QVERIFY(CdrExports::CSVExport(
            fields, [&](const CdrExports::RowSink &sink) { return db.readAll(sink); }, true));
        QBuffer joined;
        joined.open(QIODevice::WriteOnly);
        QVERIFY(CdrExports::CSVExportJoined(
            joined, [&](const CallsDatabase::Utf8RowFn &r) { return db.readUtf8(r); }, true));
        // One header, four stored rows and one inserted by SQL make 6.
        QCOMPARE(fields.data().count("\r\n\r\n"), 6);
        QCOMPARE(joined.data(), fields.data());
    }

    void xmlLayout()
    {
        const QByteArray xml = xmlOf({row("9"), row("10", "A&B <x> \x01")}, "CDR12345");
        const QList<QByteArray> lines = xml.split('\n');
        // The declaration and root take 2 lines, each record 16 fields plus its opening and
        // closing tags, then come the closing root and the empty piece after the last newline: 40
        // in all. Record 2 thus starts at index 20 and its last field is at 36.
        QCOMPARE(lines.size(), 2 + 2 * 18 + 1 + 1);
        QCOMPARE(lines[0], "<?xml version=\"1.0\"?>\r");
        QCOMPARE(lines[1], "<CDR12345>\r");
        QCOMPARE(lines[2], "          <RECORD_1>\r");
        QCOMPARE(lines[3], "               <Port > 9 </Port>\r");
        QCOMPARE(lines[8], "               <Dialed__CLI_number > 100 </Dialed__CLI_number>\r");
        QCOMPARE(lines[18], "               <Operator_ID > 42501 </Operator_ID>\r");
        QCOMPARE(lines[19], "          </RECORD_1>\r");
        QCOMPARE(lines[20], "          <RECORD_2>\r");
        // The control character \x01 is dropped, as XML 1.0 doesn't allow it. The two blanks
        // before the closing tag are the value's own trailing one and the padding.
        QCOMPARE(lines[36], "               <Operator_ID > A&amp;B &lt;x&gt;  </Operator_ID>\r");
        QCOMPARE(lines[38], "</CDR12345>\r");
        QCOMPARE(xmlOf({}, "CDR"), "<?xml version=\"1.0\"?>\r\n<CDR>\r\n</CDR>\r\n");
    }

    void tagNames_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("tag");
        // Removing the backslash leaves two blanks side by side, and each becomes an underscore.
        QTest::newRow("backslash") << "Dialed \\ CLI number"
                                   << "Dialed__CLI_number";
        QTest::newRow("blanks") << "Type of call"
                                << "Type_of_call";
        QTest::newRow("trimmed") << "  AnswerTime "
                                 << "AnswerTime";
        QTest::newRow("first backslash only") << "a\\b\\c"
                                              << "ab\\c";
    }
    void tagNames()
    {
        QFETCH(QString, header);
        QFETCH(QString, tag);
        QCOMPARE(CdrExports::XmlTagName(header), tag);
    }

    void automaticName()
    {
        // Day, month and time parts carry no leading zeros, and the name has no extension; the
        // export adds that by format.
        QCOMPARE(CdrExports::automaticName(QStringLiteral("/x"), QStringLiteral("12345"),
                                           QDateTime(QDate(2007, 1, 25), QTime(9, 5, 3))),
                 QStringLiteral("/x/CDR_12345 (25 - 1-2007 9,5,3)"));
    }

    // A failed or refused write leaves the old file as it was.
    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("old.csv"));
        // The writer returns the byte count, and 3 converts to true, meaning success. The second
        // argument allows replacing an existing file; with false the write below is refused.
        QVERIFY(CdrExports::writeFile(target, true, [](QIODevice &d) { return d.write("old"); }));
        QVERIFY(!CdrExports::writeFile(target, true, [](QIODevice &d) {
            d.write("partial");
            return false;
        }));
        QVERIFY(!CdrExports::writeFile(target, false, [](QIODevice &d) { return d.write("new"); }));
        CallsDatabase closed;
        qint64 rows = 0;
        QVERIFY(!CdrExports::copyDatabase(closed, target, true, rows));
        QCOMPARE(bytesOf(target), "old");
        QVERIFY(CdrExports::writeFile(target, true, [](QIODevice &d) { return d.write("new"); }));
        QCOMPARE(bytesOf(target), "new");
    }

    void automaticExportHoldsTheWholeDatabase()
    {
        ExportRig rig(2);
        QVERIFY(rig.storeOne());
        // The export's outcome is awaited with the event loop running, so the folder is read after
        // the view was told to clear.
        QTRY_COMPARE(rig.view.cleared, 1);
        const QStringList files = rig.exports(rig.folder.path());
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].startsWith(QStringLiteral("CDR_12345 (")));
        QVERIFY(files[0].endsWith(QStringLiteral(").csv")));
        const QByteArray csv = bytesOf(QDir(rig.folder.path()).filePath(files[0]));
        QVERIFY(csv.startsWith(HeaderRow + "1,1,IN,Voice,"));
        // Header, two earlier rows and the new one.
        QCOMPARE(csv.count("\r\n\r\n"), 4);
        // The new record has just its port set, so the fields after it are empty.
        QVERIFY(csv.contains("\r\n\r\n9,,,,"));
        QVERIFY(!QFile::exists(rig.console.data.CDRDatabasePath));
        QVERIFY(rig.view.exportPaths.isEmpty());
        QVERIFY(!rig.console.cdrBar.run().g_Pause);
    }

    void databaseCopyIsByteIdentical()
    {
        ExportRig rig(3);
        rig.console.data.Cdr.Format = QStringLiteral("0");
        const QString path = rig.console.data.CDRDatabasePath;
        // Read beforehand, because a successful export removes the database file.
        const QByteArray before = bytesOf(path);
        QVERIFY(rig.report().SaveCDRFile());
        const QStringList files = rig.exports(rig.folder.path());
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].endsWith(QStringLiteral(").db")));
        const QString copy = QDir(rig.folder.path()).filePath(files[0]);
        QCOMPARE(bytesOf(copy), before);
        QVERIFY(!QFile::exists(path));
        QProcess sqlite;
        // Needs the sqlite3 command-line tool on the path; an independent reader shows that the
        // copy opens as a database.
        sqlite.start(QStringLiteral("sqlite3"), {copy, QStringLiteral("SELECT COUNT(*) FROM CDR")});
        QVERIFY(sqlite.waitForFinished());
        QCOMPARE(sqlite.readAllStandardOutput().trimmed(), "3");
    }

    // The rows stored through the report's own connection are in the copy, not left in a log.
    void databaseCopyHoldsTheRecordsJustStored()
    {
        ExportRig rig(2);
        rig.console.data.Cdr.Format = QStringLiteral("0");
        QVERIFY(rig.storeOne());
        QTRY_COMPARE(rig.view.cleared, 1);
        const QStringList files = rig.exports(rig.folder.path());
        QCOMPARE(files.size(), 1);
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {QDir(rig.folder.path()).filePath(files[0]),
                                                 QStringLiteral("SELECT port FROM CDR")});
        QVERIFY(sqlite.waitForFinished());
        // Port 9 proves the point: in write-ahead mode a fresh row can still be in the "-wal"
        // file, and a copy of the main file alone would lack it.
        QCOMPARE(sqlite.readAllStandardOutput(), "1\n2\n9\n");
        QVERIFY(!QFile::exists(rig.console.data.CDRDatabasePath + QStringLiteral("-wal")));
    }

    void xmlExportRootIsCdr()
    {
        ExportRig rig(1);
        rig.console.data.Cdr.Format = QStringLiteral("2");
        QVERIFY(rig.report().SaveCDRFile());
        const QStringList files = rig.exports(rig.folder.path());
        QCOMPARE(files.size(), 1);
        const QByteArray xml = bytesOf(QDir(rig.folder.path()).filePath(files[0]));
        // The root is plain "CDR", without the ESN that appears in the file name.
        QVERIFY(xml.startsWith("<?xml version=\"1.0\"?>\r\n<CDR>\r\n          <RECORD_1>\r\n"));
    }

    // An unknown form and a name already taken write nothing and clear nothing.
    void failedExportClearsNothing()
    {
        ExportRig rig(3);
        rig.console.data.Cdr.Format = QStringLiteral("7");
        QVERIFY(!rig.report().SaveCDRFile());
        QCOMPARE(rig.exports(rig.folder.path()), QStringList());

        rig.console.data.Cdr.Format = QStringLiteral("1");
        const QDateTime now = QDateTime::currentDateTime();
        // Names resolve to whole seconds, so the current second and the next two are taken in
        // advance; the export still meets a used name if the clock ticks on meanwhile.
        for (int s = 0; s < 3; ++s) {
            QFile(CdrExports::automaticName(rig.folder.path(), QStringLiteral("12345"),
                                            now.addSecs(s)) +
                  QStringLiteral(".csv"))
                .open(QIODevice::WriteOnly);
        }
        QVERIFY(!rig.report().SaveCDRFile());
        // Size 0 shows that the placeholders were not written to and that no export appeared under
        // another name.
        for (const QString &name : rig.exports(rig.folder.path()))
            QCOMPARE(QFileInfo(QDir(rig.folder.path()).filePath(name)).size(), 0);
        QVERIFY(QFile::exists(rig.console.data.CDRDatabasePath));
        QCOMPARE(rig.view.cleared, 0);
        QVERIFY(!rig.console.cdrBar.run().g_Pause);
    }

    void emptyOrMissingFolderGoesToData_data()
    {
        QTest::addColumn<QString>("path"); // "-" for an empty folder of the test
        QTest::newRow("empty path") << "";
        QTest::newRow("missing") << "/nonexistent/cdr";
        QTest::newRow("empty folder") << "-";
    }
    void emptyOrMissingFolderGoesToData()
    {
        QFETCH(QString, path);
        ExportRig rig(1);
        QTemporaryDir empty;
        // "-" stands in the data table because the temporary folder's path is known only once the
        // test runs.
        rig.console.data.Cdr.Path = path == u"-" ? empty.path() : path;
        QVERIFY(rig.report().SaveCDRFile());
        // The fallback is written back to the configuration, and the view is told the new path
        // once.
        QCOMPARE(rig.console.data.Cdr.Path, AppPaths::dataFolder());
        QCOMPARE(rig.view.exportPaths, QStringList{AppPaths::dataFolder()});
        QCOMPARE(rig.exports(AppPaths::dataFolder()).size(), 1);
    }
};

// Runs the tests with an event loop but no GUI, which QTRY_COMPARE can work with. The moc include
// below is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TstCdrExports)
#include "tst_cdrexports.moc"
