/*
 * Checks caption translation and CSV unquoting against files in one temporary folder. Before the
 * tests, a small SQLite database is written there, and its path is shared by the translation and
 * window tests. A slot with a _data partner runs once per row of that partner. The window test
 * goes through the tool window instead of calling the translator directly, using the same
 * database.
 */
#include "FileBytes.h"
#include "mainwin/CaptionTranslation.h"
#include "mainwin/frmTest.h"

#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An SQLite file with the table LANG (EN, BR).
bool makeDatabase(const QString &path, const QList<QPair<QString, QVariant>> &rows)
{
    bool ok = false;
    {
        // The handle and the query live in this inner block so that both are gone before
        // removeDatabase below. Qt warns about a connection that is removed while still in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("CREATE TABLE LANG (EN TEXT, BR TEXT)"));
        for (const auto &[en, br] : rows) {
            // Once ok is false, the short circuit runs no further statement, so the result is true
            // only if the file opened, the table was made and each row went in.
            ok = ok && query.prepare(QStringLiteral("INSERT INTO LANG VALUES (?, ?)"));
            query.addBindValue(en);
            query.addBindValue(br);
            ok = ok && query.exec();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

} // namespace

class TestLanguageWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        database = folder.filePath(QStringLiteral("lang.db"));
        // Rows are picked for their traps: AxB would answer A_B if an underscore were a wildcard,
        // and the blank and NULL translations must not replace a caption.
        QVERIFY(
            makeDatabase(database, {
                                       {QStringLiteral("Port number"), QStringLiteral("Porta")},
                                       {QStringLiteral("Operator's name"), QStringLiteral("Nome")},
                                       {QStringLiteral("Load 100% now"), QStringLiteral("Carga")},
                                       {QStringLiteral("Blank row"), QStringLiteral("   ")},
                                       {QStringLiteral("Null row"), QVariant()},
                                       {QStringLiteral("AxB"), QStringLiteral("wildcard")},
                                   }));
    }

    void cleanCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        // The key ends before the colon, or before the bracket if there is no colon. The blank in
        // front of the cut stays, yet a caption of nothing but blanks gives an empty key.
        QTest::newRow("colon") << "Port number : 5"
                               << "Port number ";
        QTest::newRow("bracket") << "Port number (1-32)"
                                 << "Port number ";
        QTest::newRow("colon before bracket") << "A (b): c"
                                              << "A (b)";
        QTest::newRow("plain") << "Speed"
                               << "Speed";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void cleanCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QCOMPARE(CaptionTranslation::CleanCaption(caption), key);
    }

    void translate_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("found") << "Port number:"
                               << "Porta";
        // A part of EN is enough to find a row, and the apostrophe must not end the SQL text
        // early.
        QTest::newRow("apostrophe") << "Operator's"
                                    << "Nome";
        QTest::newRow("percent") << "100%"
                                 << "Carga";
        // As a LIKE wildcard, 1%w would match the 100% now inside the third row and give Carga.
        // The caption coming back unchanged shows that the percent sign is compared literally.
        QTest::newRow("percent not a wildcard") << "1%w"
                                                << "1%w";
        QTest::newRow("underscore not a wildcard") << "A_B"
                                                   << "A_B";
        QTest::newRow("no row") << "Nothing like it"
                                << "Nothing like it";
        QTest::newRow("blank BR") << "Blank row"
                                  << "Blank row";
        QTest::newRow("NULL BR") << "Null row"
                                 << "Null row";
        // An empty text is contained in each EN value, so an unguarded search would return some
        // row's translation here.
        QTest::newRow("empty caption") << ""
                                       << "";
        QTest::newRow("blank caption") << "  "
                                       << "  ";
    }
    void translate()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QCOMPARE(CaptionTranslation::TranslateCaption(caption, database), shown);
    }

    // A file that is not SQLite, has no LANG or is missing keeps every caption, and is not made.
    void unreadableDatabase()
    {
        const QString text = folder.filePath(QStringLiteral("plain.txt"));
        store(text, "not a database at all");
        const QString noTable = folder.filePath(QStringLiteral("empty.db"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(noTable);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE OTHER (EN TEXT)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        const QString missing = folder.filePath(QStringLiteral("missing.db"));
        for (const QString &path : {text, noTable, missing}) {
            QCOMPARE(CaptionTranslation::TranslateCaption(QStringLiteral("Port number"), path),
                     QStringLiteral("Port number"));
        }
        // SQLite normally creates a missing file when it is opened for writing, so a lookup could
        // leave an empty database behind.
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(contents(text), QByteArray("not a database at all"));
    }

    void unquote_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("two fields") << QByteArray("\"a\",\"b\"\r\n") << QByteArray("a,b\r\n");
        // A line holding a lone quote and a blank line both yield no output. The one-letter line c
        // in the unquoted row does yield one, so length alone does not decide.
        QTest::newRow("skipped lines")
            << QByteArray("\"\n   \n\"x\",\"y\"\n") << QByteArray("x,y\r\n");
        // With the leading blanks gone, the first field is "a" plus a blank. Losing its first and
        // last character leaves a", because the blank is taken in place of the closing quote.
        QTest::newRow("first trimmed") << QByteArray("  \"a\" ,\"b\"\n") << QByteArray("a\",b\r\n");
        QTest::newRow("latin-1") << QByteArray("\"\xe9\",\"\xfc\"\n")
                                 << QByteArray("\xe9,\xfc\r\n");
        QTest::newRow("unquoted") << QByteArray("abc\nc\n") << QByteArray("b,\r\n,\r\n");
        // The lengths are explicit because the data holds a NUL, where a plain C string would end.
        // The first field 01 00 FF keeps its middle byte, and the single byte 02 leaves an empty
        // field.
        QTest::newRow("binary") << QByteArray("\x01\x00\xff,\x02\n", 6)
                                << QByteArray("\x00,\r\n", 4);
        QTest::newRow("third field ignored")
            << QByteArray("\"a\",\"b\",\"c\"\n") << QByteArray("a,b\r\n");
    }
    void unquote()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        const QString path = folder.filePath(QStringLiteral("words.csv"));
        // The rows share one input and one output name, so a result left by the previous row must
        // be replaced and not appended to.
        store(path, input);
        QVERIFY(CaptionTranslation::unquoteCsv(path));
        QCOMPARE(contents(folder.filePath(QStringLiteral("words_new.txt"))), output);
    }

    void unquotedPath_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("extension") << "/data/words.csv"
                                   << "/data/words_new.txt";
        // The last four characters go whether or not they are an extension: wordlist becomes word.
        // The cut stays within the file name, so ab leaves nothing and the folder is kept.
        QTest::newRow("no extension") << "/data/wordlist"
                                      << "/data/word_new.txt";
        QTest::newRow("short name") << "/data.d/ab"
                                    << "/data.d/_new.txt";
    }
    void unquotedPath()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(CaptionTranslation::unquotedPath(input), output);
    }

    void readOnlyFolder()
    {
        QTemporaryDir locked;
        const QString input = locked.filePath(QStringLiteral("words.csv"));
        store(input, "\"a\",\"b\"\n");
        // Reading and entering the folder stay allowed, so the input can be opened but no output
        // can be created beside it.
        QVERIFY(QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner));
        // A superuser can write here despite the permissions, and the failure under test would not
        // occur.
        if (QFileInfo(locked.path()).isWritable()) {
            QSKIP("running with rights that ignore folder permissions");
        }
        QVERIFY(!CaptionTranslation::unquoteCsv(input));
        QVERIFY(!CaptionTranslation::unquoteCsv(locked.filePath(QStringLiteral("missing.csv"))));
        // Write permission is needed again for the temporary folder to delete its contents when it
        // goes out of scope.
        QFile::setPermissions(locked.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Every label of the target gets its translation; other controls keep their text.
    void window()
    {
        QWidget target;
        auto *found = new QLabel(QStringLiteral("Port number: 5"), &target);
        auto *missing = new QLabel(QStringLiteral("Unknown"), &target);
        auto *empty = new QLabel(QString(), &target);
        frmTest tool(&target);
        QCOMPARE(tool.windowTitle(), QStringLiteral("Form1"));
        QVERIFY(tool.findChild<QWidget *>(QStringLiteral("Command1")));
        tool.translateLabels(database);
        // The key Port number finds the row, and the translation replaces the whole text, the
        // value 5 included.
        QCOMPARE(found->text(), QStringLiteral("Porta"));
        QCOMPARE(missing->text(), QStringLiteral("Unknown"));
        QCOMPARE(empty->text(), QString());
    }

private:
    QTemporaryDir folder;
    QString database;
};

// The window test builds widgets, which need the application object that this macro creates.
QTEST_MAIN(TestLanguageWindow)
#include "tst_languagewindow.moc"
