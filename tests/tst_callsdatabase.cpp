#include "cdr/CallsDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The database on a real file: only confirmed records stay, rows come back in stored order,
// gateway text is bound and never read as SQL, and a file that is no database is refused.
class TestCallsDatabase : public QObject
{
    Q_OBJECT

private slots:
    void confirmedRowsComeBackInOrder();
    void anUnconfirmedRecordIsRolledBack();
    void gatewayTextIsStoredAsItStands();
    void awkwardTextsReadBackExactly_data();
    void awkwardTextsReadBackExactly();
    void aMissingValueReadsAsEmpty();
    void aFileThatIsNoDatabaseIsRefused();
    void removingClosesTheConnectionFirst();
    void removingTakesALeftOverLogAlong();

private:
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
        if (!db.readAll([&rows](const QStringList &r) { rows.append(r); }))
            rows.append(QStringList{"read failed"});
        return rows;
    }

    QTemporaryDir dir;
};

void TestCallsDatabase::confirmedRowsComeBackInOrder()
{
    const QString path = dir.filePath(QStringLiteral("order.db"));
    {
        CallsDatabase db;
        QVERIFY(db.open(path));
        for (const char *first : {"9", "10", "1"}) {
            QVERIFY(db.insertPending(row(first)));
            QVERIFY(db.commitPending());
        }
        QCOMPARE(db.rowCount(), 3);
    }
    CallsDatabase reopened;
    QVERIFY(reopened.open(path));
    QCOMPARE(reopened.rowCount(), 3);
    QCOMPARE(rowsOf(reopened), (QList<QStringList>{row("9"), row("10"), row("1")}));
}

void TestCallsDatabase::anUnconfirmedRecordIsRolledBack()
{
    const QString path = dir.filePath(QStringLiteral("pending.db"));
    CallsDatabase db;
    QVERIFY(db.open(path));
    QVERIFY(db.insertPending(row("1")));
    QVERIFY(!db.insertPending(row("2")));
    db.rollbackPending();
    QVERIFY(db.insertPending(row("3")));
    db.close();
    QVERIFY(db.open(path));
    QCOMPARE(db.rowCount(), 0);
    QVERIFY(rowsOf(db).isEmpty());
}

void TestCallsDatabase::gatewayTextIsStoredAsItStands()
{
    CallsDatabase db;
    QVERIFY(db.open(dir.filePath(QStringLiteral("text.db"))));
    QStringList values = row("1");
    values[5] = QStringLiteral("'); DROP TABLE CDR; --");
    values[15] = QString(300, u'x');
    values[3] = QString();
    QVERIFY(db.insertPending(values));
    QVERIFY(db.commitPending());
    QCOMPARE(rowsOf(db), QList<QStringList>{values});
}

// Rows are read joined by a separator; a field holding it, a NUL or text beyond ASCII must come
// back as stored, in the list and in the joined form.
void TestCallsDatabase::awkwardTextsReadBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("joined");
    QTest::newRow("separator") << QStringLiteral("a\x1f"
                                                 "b")
                               << false;
    QTest::newRow("only separators") << QString(3, CallsDatabase::FieldSeparator) << false;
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
    values[6] = text;
    values[15] = text;
    QVERIFY(db.insertPending(values));
    QVERIFY(db.commitPending());
    values[6] = values[15] = text.isNull() ? QStringLiteral("") : text;
    QCOMPARE(rowsOf(db).last(), values);
    QStringList read;
    QVERIFY(db.readJoined([&](const QString &line, const QStringList &fields) {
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
    file.write(QByteArray(4096, 'z'));
    file.close();
    CallsDatabase db;
    QVERIFY(!db.open(path));
    QVERIFY(!db.lastError().isEmpty());
    QVERIFY(!db.insertPending(row("1")));
    QVERIFY(!db.readAll([](const QStringList &) {}));
}

void TestCallsDatabase::removingClosesTheConnectionFirst()
{
    const QString path = dir.filePath(QStringLiteral("gone.db"));
    CallsDatabase db;
    QVERIFY(db.open(path));
    QVERIFY(db.insertPending(row("1")));
    QVERIFY(db.removeFile(path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!db.isOpen());
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
}

// The next file of that name must not take in the log of the one deleted.
void TestCallsDatabase::removingTakesALeftOverLogAlong()
{
    const QString path = dir.filePath(QStringLiteral("logged.db"));
    CallsDatabase db;
    QVERIFY(db.open(path));
    QVERIFY(db.insertPending(row("1")));
    QVERIFY(db.commitPending());
    db.close();
    for (const char *suffix : {"-wal", "-shm"}) {
        QFile log(path + QLatin1String(suffix));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("left over");
    }
    QVERIFY(db.removeFile(path));
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(path + QStringLiteral("-shm")));
}

QTEST_GUILESS_MAIN(TestCallsDatabase)
#include "tst_callsdatabase.moc"
