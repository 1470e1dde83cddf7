/*
 * Runs the calls database against real SQLite files in a temporary folder, mostly by storing rows
 * of sixteen texts and reading them back. A record is stored under a controller and an id, and is
 * marked as awaiting until the controller is confirmed; several tests close the database and open
 * it again to show that rows and marks live in the file. Others look at the same file through a
 * second Qt connection or the sqlite3 command-line tool, which has to be installed for them to
 * pass. The tests share one folder, so each uses a file name of its own.
 */
#include "cdr/CallsDatabase.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The database on a real file: a stored record is in the file at once and stays marked until
// its confirmation, also across a reopen; rows come back in stored order, gateway text is bound
// and never read as SQL, and a file that is no database is refused.
class TestCallsDatabase : public QObject
{
    Q_OBJECT

private slots:
    void confirmedRowsComeBackInOrder();
    void anUnconfirmedRecordStaysStoredAndMarked();
    void aRecordSentAgainIsKnownByEveryField_data();
    void aRecordSentAgainIsKnownByEveryField();
    void aStoredRecordIsInTheFileForOtherPrograms();
    void aFileLeftInWriteAheadModeIsPutBack();
    void theFileIsReadUnderALock();
    void gatewayTextIsStoredAsItStands();
    void awkwardTextsReadBackExactly_data();
    void awkwardTextsReadBackExactly();
    void aMissingValueReadsAsEmpty();
    void aFileThatIsNoDatabaseIsRefused();
    void removingClosesTheConnectionFirst();
    void removingTakesALeftOverLogAlong();

private:
    // The first text is followed by the numbers 1 to 15, so a field that lands in the wrong column
    // shows up in a comparison: row("9") is "9", "1", "2" and so on up to "15".
    static QStringList row(const QString &first)
    {
        QStringList values{first};
        for (int i = 1; i < 16; ++i)
            values.append(QString::number(i));
        return values;
    }
    static QList<QStringList> rowsOf(CallsDatabase &db)
    {
        QList<QStringList> rows;
        // A failed read adds a row of one field, which no expected list holds, so a failure cannot
        // pass for an empty or shorter table.
        if (!db.readAll([&rows](const QStringList &r) { rows.append(r); }))
            rows.append(QStringList{"read failed"});
        return rows;
    }

    // Another connection adds a row at once, or fails without waiting.
    static bool anotherWrites(const QString &path)
    {
        bool wrote = false;
        {
            // The inner block ends the life of this handle and its query before removeDatabase(),
            // which warns of a connection still in use otherwise.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "writer");
            other.setDatabaseName(path);
            // With no busy timeout a locked file fails the insert at once. The driver's default
            // would wait for seconds, and in theFileIsReadUnderALock() the lock is held by the
            // very caller that is waiting.
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            wrote = other.open() &&
                    QSqlQuery(other).exec(QStringLiteral("INSERT INTO CDR (port) VALUES ('w')"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        return wrote;
    }

    QTemporaryDir dir;
};

void TestCallsDatabase::confirmedRowsComeBackInOrder()
{
    const QString path = dir.filePath(QStringLiteral("order.db"));
    {
        CallsDatabase db;
        QVERIFY(db.open(path));
        // The order 9, 10, 1 is sorted neither as text (1, 10, 9) nor as numbers (1, 9, 10), so a
        // read that sorts by either fails.
        for (const char *first : {"9", "10", "1"}) {
            QVERIFY(db.store(QStringLiteral("11"), QString::fromLatin1(first), row(first)));
            // Confirming gives the number of the row just stored, since each store is confirmed
            // before the next one of the same controller.
            QCOMPARE(db.confirm(QStringLiteral("11")), db.lastRow());
        }
        QCOMPARE(db.rowCount(), 3);
    }
    CallsDatabase reopened;
    QVERIFY(reopened.open(path));
    QCOMPARE(reopened.rowCount(), 3);
    QCOMPARE(rowsOf(reopened), (QList<QStringList>{row("9"), row("10"), row("1")}));
}

// The gateway may have dropped a record whose confirmation never came: its row stays, and so
// does its mark, which only the confirmation clears.
void TestCallsDatabase::anUnconfirmedRecordStaysStoredAndMarked()
{
    const QString path = dir.filePath(QStringLiteral("awaiting.db"));
    {
        CallsDatabase db;
        QVERIFY(db.open(path));
        QVERIFY(db.store(QStringLiteral("31"), QStringLiteral("7"), row("1")));
        QVERIFY(db.store(QStringLiteral("33"), QStringLiteral("8"), row("2")));
        // The second record of controller 31 takes over its mark: after the reopen id 9 is
        // awaiting and id 7 no longer is, though the rows of both stay.
        QVERIFY(db.store(QStringLiteral("31"), QStringLiteral("9"), row("3")));
        QCOMPARE(db.confirm(QStringLiteral("33")), 2);
        // The first confirmation cleared the mark of row 2, so a repeated one finds nothing and
        // gives -1.
        QCOMPARE(db.confirm(QStringLiteral("33")), -1);
    }
    CallsDatabase reopened;
    QVERIFY(reopened.open(path));
    QCOMPARE(reopened.rowCount(), 3);
    QCOMPARE(rowsOf(reopened), (QList<QStringList>{row("1"), row("2"), row("3")}));
    QVERIFY(reopened.isAwaiting(QStringLiteral("31"), QStringLiteral("9"), row("3")));
    QVERIFY(!reopened.isAwaiting(QStringLiteral("31"), QStringLiteral("7"), row("1")));
    QVERIFY(!reopened.isAwaiting(QStringLiteral("33"), QStringLiteral("8"), row("2")));
    // The confirmation needs just the controller: the mark kept in the file leads it to row 3,
    // also on a new connection.
    QCOMPARE(reopened.confirm(QStringLiteral("31")), 3);
}

void TestCallsDatabase::aRecordSentAgainIsKnownByEveryField_data()
{
    QTest::addColumn<QString>("controller");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("field"); // the field changed, -1 none
    QTest::addColumn<bool>("known");
    // Each case below departs from the stored record in one thing only. The fields tried are 0 and
    // 15, the two ends of the row, so a comparison that leaves out either end is caught.
    QTest::newRow("same") << "41"
                          << "5" << -1 << true;
    QTest::newRow("other controller") << "43"
                                      << "5" << -1 << false;
    QTest::newRow("other id") << "41"
                              << "6" << -1 << false;
    QTest::newRow("other port") << "41"
                                << "5" << 0 << false;
    QTest::newRow("other operator") << "41"
                                    << "5" << 15 << false;
}

void TestCallsDatabase::aRecordSentAgainIsKnownByEveryField()
{
    QFETCH(QString, controller);
    QFETCH(QString, id);
    QFETCH(int, field);
    QFETCH(bool, known);
    CallsDatabase db;
    QVERIFY(db.open(dir.filePath(QStringLiteral("again.db"))));
    QStringList values = row("1");
    // A null text among the fields must not stop the "same" case from being recognised, although
    // SQL does not count NULL as equal to NULL.
    values[3] = QString();
    QVERIFY(db.store(QStringLiteral("41"), QStringLiteral("5"), values));
    // The change is made after the store: field 15 is stored as "15" and asked for as "15x".
    if (field >= 0)
        values[field] += u'x';
    QCOMPARE(db.isAwaiting(controller, id, values), known);
    // The next case opens the same file name and must not meet the row and mark of this one.
    QVERIFY(db.removeFile(db.path()));
}

// Another connection and the sqlite3 tool read it while ours stays open: no row waits in a log.
void TestCallsDatabase::aStoredRecordIsInTheFileForOtherPrograms()
{
    const QString path = dir.filePath(QStringLiteral("shared.db"));
    CallsDatabase db;
    QVERIFY(db.open(path));
    QVERIFY(db.store(QStringLiteral("11"), QStringLiteral("1"), row("1")));
    QCOMPARE(CallsDatabase::rowsIn(path), 1);
    // Neither log may be there while the connection is still open. A row waiting in one would be
    // missing from a plain copy of the file.
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"),
               {path, QStringLiteral("PRAGMA journal_mode; SELECT port FROM CDR;")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.readAllStandardOutput(), "delete\n1\n");
}

void TestCallsDatabase::aFileLeftInWriteAheadModeIsPutBack()
{
    const QString path = dir.filePath(QStringLiteral("wal.db"));
    QProcess tool;
    // Write-ahead mode is kept in the file itself, so a database left that way by another program
    // would stay so for later connections until one of them changes it.
    tool.start(QStringLiteral("sqlite3"), {path, QStringLiteral("PRAGMA journal_mode=WAL;")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.readAllStandardOutput(), "wal\n");
    CallsDatabase db;
    QVERIFY(db.open(path));
    QVERIFY(db.store(QStringLiteral("11"), QStringLiteral("1"), row("1")));
    // Asked while our connection is still open, so the mode was changed by opening or storing and
    // not by closing.
    tool.start(QStringLiteral("sqlite3"), {path, QStringLiteral("PRAGMA journal_mode;")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.readAllStandardOutput(), "delete\n");
}

// The bytes read are the file as committed and rows its row count. No other program writes while
// they are read, and the lock ends with the read.
void TestCallsDatabase::theFileIsReadUnderALock()
{
    const QString path = dir.filePath(QStringLiteral("copied.db"));
    CallsDatabase db;
    QVERIFY(db.open(path));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(db.store(QStringLiteral("11"), QString::number(i), row(QString::number(i))));
    QByteArray bytes;
    qint64 rows = -1;
    bool othersWrote = false;
    QVERIFY(db.readFile(
        [&](QByteArrayView chunk) {
            bytes += chunk;
            // Tries a write during each chunk until one succeeds. A single success at any point of
            // the read leaves the flag set.
            othersWrote = othersWrote || anotherWrites(path);
            return true;
        },
        rows));
    QVERIFY(!othersWrote);
    QCOMPARE(rows, 3);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared before the next call of anotherWrites(), which changes the file.
    QCOMPARE(bytes, file.readAll());
    QVERIFY(anotherWrites(path));
    // A receiver that returns false ends the read as failed. The store after it shows that the
    // lock is released on this path too.
    QVERIFY(!db.readFile([](QByteArrayView) { return false; }, rows));
    QVERIFY(db.store(QStringLiteral("11"), QStringLiteral("4"), row("4")));
    // Three rows at the start, one from the other connection and one stored after the broken-off
    // read make 5; the writes tried during the read added none.
    QCOMPARE(CallsDatabase::rowsIn(path), 5);
    // A missing file gives -1, which keeps it apart from a database with no rows.
    QCOMPARE(CallsDatabase::rowsIn(dir.filePath(QStringLiteral("none.db"))), -1);
}

void TestCallsDatabase::gatewayTextIsStoredAsItStands()
{
    CallsDatabase db;
    QVERIFY(db.open(dir.filePath(QStringLiteral("text.db"))));
    QStringList values = row("1");
    // Pasted into a statement, this text would close the string and drop the table.
    values[5] = QStringLiteral("'); DROP TABLE CDR; --");
    values[15] = QString(300, u'x');
    // The null text comes back equal to what was given, because QString counts null and empty as
    // equal.
    values[3] = QString();
    QVERIFY(db.store(QStringLiteral("11"), QStringLiteral("1"), values));
    QCOMPARE(rowsOf(db), QList<QStringList>{values});
}

// Rows are read joined by a separator; a field holding it, a NUL or text beyond ASCII must come
// back as stored, in the list and in the joined form.
void TestCallsDatabase::awkwardTextsReadBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("joined");
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    QTest::newRow("separator") << QStringLiteral("a\x1f"
                                                 "b")
                               << false;
    QTest::newRow("only separators") << QString(3, CallsDatabase::FieldSeparator) << false;
    // The length is passed because the text would otherwise end at the NUL.
    QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << true;
    QTest::newRow("beyond ascii") << QString::fromUtf8("M\xc3\xbcller \xf0\x9f\x93\x9e") << true;
    QTest::newRow("comma") << QStringLiteral("1,2") << true;
    QTest::newRow("empty") << QString() << true;
}

void TestCallsDatabase::awkwardTextsReadBackExactly()
{
    QFETCH(QString, text);
    QFETCH(bool, joined);
    CallsDatabase db;
    QVERIFY(db.open(dir.filePath(QStringLiteral("awkward.db"))));
    QStringList values = row("1");
    // Tried in the middle and at the end of the row. With an empty last field the joined line ends
    // in a separator, and splitting it must still give sixteen fields.
    values[6] = text;
    values[15] = text;
    QVERIFY(db.store(QStringLiteral("11"), QStringLiteral("1"), values));
    values[6] = values[15] = text.isNull() ? QStringLiteral("") : text;
    QCOMPARE(rowsOf(db).last(), values);
    QStringList read;
    QVERIFY(db.readJoined([&](const QString &line, const QStringList &fields) {
        // A null line tells the receiver that a field holds the separator and that the list is to
        // be used instead. On a mismatch QCOMPARE leaves only this lambda, so the rest of the test
        // still runs.
        QCOMPARE(line.isNull(), !joined);
        read = line.isNull() ? fields : line.split(CallsDatabase::FieldSeparator);
    }));
    QCOMPARE(read, values);
    QVERIFY(db.removeFile(db.path()));
}

// A table made by another tool may hold no value where ours holds "".
void TestCallsDatabase::aMissingValueReadsAsEmpty()
{
    const QString path = dir.filePath(QStringLiteral("null.db"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery query(other);
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TABLE CDR (port, sim, Direction, TypeOfCall, SimID, Dialed_CLI, "
            "Calling_Redirect, OriginateTime, AnswerTime, DisconnectTime, Duration, ClearCause, "
            "ReleaseCause, RSSI, BCCH, OperatorID)")));
        // The port is the only value given: sim is NULL by name and the other fourteen columns by
        // omission.
        QVERIFY(query.exec(QStringLiteral("INSERT INTO CDR (port, sim) VALUES ('7', NULL)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    CallsDatabase db;
    QVERIFY(db.open(path));
    QStringList expected(16, QStringLiteral(""));
    expected[0] = QStringLiteral("7");
    QCOMPARE(rowsOf(db), QList<QStringList>{expected});
}

void TestCallsDatabase::aFileThatIsNoDatabaseIsRefused()
{
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // SQLite looks at a file's header only when it first needs its content, so opening a
    // connection alone would not notice that this is no database.
    file.write(QByteArray(4096, 'z'));
    file.close();
    CallsDatabase db;
    QVERIFY(!db.open(path));
    QVERIFY(!db.lastError().isEmpty());
    // After the refused open, storing and reading report failure as well.
    QVERIFY(!db.store(QStringLiteral("11"), QStringLiteral("1"), row("1")));
    QVERIFY(!db.readAll([](const QStringList &) {}));
}

void TestCallsDatabase::removingClosesTheConnectionFirst()
{
    const QString path = dir.filePath(QStringLiteral("gone.db"));
    CallsDatabase db;
    QVERIFY(db.open(path));
    QVERIFY(db.store(QStringLiteral("11"), QStringLiteral("1"), row("1")));
    QVERIFY(db.removeFile(path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!db.isOpen());
    // No connection name may be left over, neither that of this database nor one from an earlier
    // test.
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
}

// The next file of that name must not take in the log of the one deleted.
void TestCallsDatabase::removingTakesALeftOverLogAlong()
{
    const QString path = dir.filePath(QStringLiteral("logged.db"));
    CallsDatabase db;
    QVERIFY(db.open(path));
    QVERIFY(db.store(QStringLiteral("11"), QStringLiteral("1"), row("1")));
    // Closed first, so the files written below are plain leftovers and removeFile() has to find
    // them without an open connection.
    db.close();
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        QFile log(path + QLatin1String(suffix));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("left over");
    }
    QVERIFY(db.removeFile(path));
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(path + QStringLiteral("-shm")));
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

// Needs no display: the tests use an application object without any windows.
QTEST_GUILESS_MAIN(TestCallsDatabase)
#include "tst_callsdatabase.moc"
