/*
 * Checks that files and folders the console creates in its program folder can be used by their
 * owner alone, even under a umask that would let others read them. writeWith() maps a writer's
 * name to the code that writes one whole file, and the table test runs each writer on a new path
 * and over an old file open to all. Call records get their own test, because SQLite puts a journal
 * beside the database. An export outside the program folder is the exception and keeps ordinary
 * permissions.
 */
#include "FileBytes.h"
#include "TestPaths.h"
#include "cdr/CallsDatabase.h"
#include "cdr/CdrExports.h"
#include "link/BackupFile.h"
#include "model/AppPaths.h"
#include "model/MGroupData.h"
#include "model/MGroupTable.h"
#include "model/TslTableFile.h"
#include "model/XmlSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <sys/stat.h>

namespace {

// As QFile reports them for a file of our own.
constexpr QFileDevice::Permissions FileOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser;
// Mode 0700; a folder needs the execute bit to be entered.
constexpr QFileDevice::Permissions FolderOnly =
    FileOnly | QFileDevice::ExeOwner | QFileDevice::ExeUser;
// Mode 0644, what a umask of 022 leaves of the usual 0666.
constexpr QFileDevice::Permissions OpenToAll =
    FileOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions FolderOpenToAll = FolderOnly | QFileDevice::ReadGroup |
                                                     QFileDevice::ExeGroup |
                                                     QFileDevice::ReadOther | QFileDevice::ExeOther;

QString inProgramFolder(const QString &relative)
{
    return QDir(AppPaths::programFolder()).filePath(relative);
}

// Each way the console writes a whole file, writing the file at path.
bool writeWith(const QString &writer, const QString &path)
{
    // Static, so the lambda below can use it without capturing it.
    static const MGroupData data;
    static const QHash<QString, std::function<bool(const QString &)>> writers{
        {QStringLiteral("settings"),
         [](const QString &file) {
             XmlSettings settings;
             settings.Open(file);
             return settings.WriteValue(QStringLiteral("HST"), QStringLiteral("Hash"),
                                        QStringLiteral("00"));
         }},
        {QStringLiteral("groups"),
         [](const QString &file) { return MGroupTable(data).SaveGroups(file); }},
        {QStringLiteral("table"),
         [](const QString &file) {
             // One row is enough, since the test looks at permissions and not at the table itself.
             return TslTableFile::write(file, {{QStringLiteral("1"), QStringLiteral("999")}});
         }},
        {QStringLiteral("export"),
         [](const QString &file) {
             // write() returns -1 on failure, so only a positive count reports success.
             return CdrExports::writeFile(file, true,
                                          [](QIODevice &out) { return out.write("1,2\r\n") > 0; });
         }},
        {QStringLiteral("database copy"),
         [](const QString &file) {
             CallsDatabase source;
             qint64 rows = 0;
             // The copy runs only if the source opened. No call was stored in it, and the copy
             // must succeed all the same.
             return source.open(inProgramFolder(QStringLiteral("source.db"))) &&
                    CdrExports::copyDatabase(source, file, true, rows);
         }},
        {QStringLiteral("backup"),
         [](const QString &file) {
             BackupFile backup;
             // The steps stop at the first failure, so commit() is reached only after the line was
             // written.
             return backup.create(file) && backup.writeLine(QStringLiteral("C_WTP30")) &&
                    backup.commit();
         }},
    };
    // The name must be one of the keys above: value() returns an empty function for an unknown
    // one, and calling that throws std::bad_function_call.
    return writers.value(writer)(path);
}

} // namespace

class TstOwnerFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt builds the AppDataLocation path from the application name, so it is set before the
        // first test asks for a folder.
        QCoreApplication::setApplicationName(QStringLiteral("Oskenar"));
        // The usual umask, under which a new file would be readable by everyone.
        ::umask(022);
    }
    // Qt Test calls this before each data row, not just once per test function. That matters
    // because the "new" and "replacing" rows use the same paths.
    void init() { freshProgramFolder(); }

    void programFolderIsOwnerOnly()
    {
        const QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The folder already exists here and is opened on purpose: programFolder() has to tighten
        // an existing folder, not just create a new one correctly.
        QVERIFY(QFile::setPermissions(root, FolderOpenToAll));
        QCOMPARE(QFile::permissions(AppPaths::programFolder()), FolderOnly);
        QCOMPARE(QFile::permissions(AppPaths::dataFolder()), FolderOnly);
    }

    void writtenFilesAreOwnerOnly_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("replacing");
        // Adds two rows per file, first with nothing at the path, then with an old file there that
        // everyone may read.
        const auto row = [](const char *writer, const char *file) {
            for (const bool replacing : {false, true}) {
                QTest::addRow("%s %s", file, replacing ? "replacing one open to all" : "new")
                    << QString::fromLatin1(writer) << QString::fromLatin1(file) << replacing;
            }
        };
        row("settings", "Setting.xml");
        row("settings", "Data.xml");
        row("groups", "Data/groups.grp");
        row("table", "Data/prefix.csv");
        row("export", "Data/CDR_1.csv");
        row("database copy", "Data/CDR_1.db");
        row("backup", "gateway.bak");
    }
    void writtenFilesAreOwnerOnly()
    {
        QFETCH(QString, writer);
        QFETCH(QString, file);
        QFETCH(bool, replacing);
        // Called for its effect: the Data folder must exist before a file can be put into it.
        AppPaths::dataFolder();
        const QString path = inProgramFolder(file);
        if (replacing) {
            store(path, "old");
            // An owner-only result now proves that the writer did not take over the permissions of
            // the file it replaced.
            QVERIFY(QFile::setPermissions(path, OpenToAll));
        }
        QVERIFY(writeWith(writer, path));
        // Makes sure that the writer really replaced the content, so the permissions checked next
        // belong to its own output.
        QVERIFY(contents(path) != "old");
        QCOMPARE(QFile::permissions(path), FileOnly);
    }

    // The database and the journal SQLite writes beside it while a write is open,
    // also when the database was open to all before.
    void callRecordsAreOwnerOnly_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new database") << false;
        QTest::newRow("database open to all") << true;
    }
    void callRecordsAreOwnerOnly()
    {
        QFETCH(bool, existing);
        const QString path = QDir(AppPaths::dataFolder()).filePath(QStringLiteral("CDR42.db"));
        if (existing) {
            // Creates a real database and closes it before opening it to all, so that the open()
            // below meets an existing file with wide permissions.
            CallsDatabase first;
            QVERIFY(first.open(path));
            first.close();
            QVERIFY(QFile::setPermissions(path, OpenToAll));
        }
        CallsDatabase db;
        QVERIFY(db.open(path));
        // The number of fields follows columnNames(), so the record still fits when a column is
        // added.
        QVERIFY(db.store(QStringLiteral("01"), QStringLiteral("1"),
                         QStringList(CallsDatabase::columnNames().size(), QStringLiteral("1"))));
        QCOMPARE(QFile::permissions(path), FileOnly);
        // The journal lives only while a write is open: hold one on a second connection.
        {
            // A connection name of its own keeps this one apart from other connections in the
            // process. The block ends the lives of the query and the handle before
            // removeDatabase(), which must not find the connection in use.
            QSqlDatabase writer =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            writer.setDatabaseName(path);
            QVERIFY(writer.open());
            QSqlQuery query(writer);
            // Takes the write lock at once; the new table then gives SQLite a change to keep a
            // journal for until the rollback.
            QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE held (a)")));
            const QStringList files =
                QDir(AppPaths::dataFolder()).entryList({QStringLiteral("CDR42.db*")}, QDir::Files);
            // Without a second file the loop would check the database alone and prove nothing
            // about the journal.
            QVERIFY2(files.size() >= 2, qPrintable(files.join(u' ')));
            for (const QString &file : files)
                QCOMPARE(QFile::permissions(QDir(AppPaths::dataFolder()).filePath(file)), FileOnly);
            QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
            writer.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    }

    // An export to a folder of the operator's choosing keeps the usual permissions, so another
    // account that reads that folder (a billing run) still can.
    void exportElsewhereKeepsTheUsualPermissions()
    {
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("calls.csv"));
        QVERIFY(writeWith(QStringLiteral("export"), path));
        // 0666 less the umask 022 set in initTestCase() is 0644, which is OpenToAll.
        QCOMPARE(QFile::permissions(path), OpenToAll);
    }
};

QTEST_GUILESS_MAIN(TstOwnerFiles)
#include "tst_ownerfiles.moc"
