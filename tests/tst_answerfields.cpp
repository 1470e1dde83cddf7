#include "link/AnswerFields.h"
#include "link/LineCutter.h"
#include "model/NumberText.h"

#include <QDir>
#include <QtTest>

namespace {

// n comma-separated fields "f1", "f2", ...
QString numberedFields(int n)
{
    QStringList fields;
    for (int i = 1; i <= n; ++i) {
        fields << QStringLiteral("f%1").arg(i);
    }
    return fields.join(u',');
}

QStringList numberedList(int n)
{
    return numberedFields(n).split(u',');
}

// The same texts, and null where the other is null: a reader that tells an absent field from an
// empty one (a database column) must not see a difference either.
bool sameFields(const QStringList &actual, const QStringList &expected)
{
    if (actual != expected) {
        return false;
    }
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (actual[i].isNull() != expected[i].isNull()) {
            return false;
        }
    }
    return true;
}

// The lines of every file of the fuzz corpus, cut as the link cuts what it receives.
QStringList corpusLines()
{
    QStringList lines;
    const QDir corpus(QStringLiteral(OSKENAR_FUZZ_CORPUS));
    for (const QString &name : corpus.entryList(QDir::Files)) {
        QFile file(corpus.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        LineCutter cutter;
        cutter.feed(file.readAll(), [&lines](const QString &line) { lines << line; });
    }
    return lines;
}

} // namespace

class TstAnswerFields : public QObject
{
    Q_OBJECT

private slots:
    // fields: what must come before the end marker; an empty list means the text
    // cannot be split (the result itself is empty).
    void splitString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("fields");
        const QString longField(300, u'x');
        QTest::newRow("three fields") << "a,b,c"
                                      << "," << QStringList{"a", "b", "c"};
        QTest::newRow("empty text") << ""
                                    << "," << QStringList{""};
        QTest::newRow("empty field between") << "12,,34"
                                             << "," << QStringList{"12", "", "34"};
        QTest::newRow("comma first stays in item 0") << ",5"
                                                     << "," << QStringList{",5"};
        QTest::newRow("comma alone") << ","
                                     << "," << QStringList{","};
        QTest::newRow("comma first, then more") << ",a,b"
                                                << "," << QStringList{",a", "b"};
        QTest::newRow("trailing comma") << "a,b,"
                                        << "," << QStringList{"a", "b", ""};
        QTest::newRow("debug filter at |") << "I_ALR*,25*|A_CDR*|C_CDR*"
                                           << "|" << QStringList{"I_ALR*,25*", "A_CDR*", "C_CDR*"};
        QTest::newRow("end marker text is a field") << "<end>,x"
                                                    << "," << QStringList{"<end>", "x"};
        QTest::newRow("bytes 0x80 to 0xFF")
            << QString::fromLatin1("\x80\xe9,\xff,\xa0") << ","
            << QStringList{QString::fromLatin1("\x80\xe9"), QString::fromLatin1("\xff"),
                           QString::fromLatin1("\xa0")};
        QTest::newRow("longer than 255 characters")
            << longField + "," + longField << "," << QStringList{longField, longField};
        QTest::newRow("50 fields") << numberedFields(50) << "," << numberedList(50);
        // A comma in the first position is no separator: 50 commas make 50 fields.
        QTest::newRow("50 commas")
            << QString(50, u',') << "," << QStringList{","} + QStringList(49, QStringLiteral(""));
        QTest::newRow("51 fields") << numberedFields(51) << "," << QStringList{};
        QTest::newRow("51 commas") << QString(51, u',') << "," << QStringList{};
    }
    // Each text is cut afresh and by an object that has just cut a line of 50 long fields, whose
    // texts it would reuse.
    void splitString()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, fields);
        AnswerFields reused;
        reused.split(QString(50, u'y').repeated(2) + numberedFields(49), u",");
        const QStringList items = AnswerFields::splitString(text, separator);
        QVERIFY(sameFields(reused.split(text, separator), items));
        if (fields.isEmpty()) {
            QVERIFY(items.isEmpty());
            return;
        }
        QStringList expected = fields;
        expected << AnswerFields::EndMarker;
        while (expected.size() < AnswerFields::FieldListSize) {
            expected << QString();
        }
        QCOMPARE(items, expected);
        QVERIFY(sameFields(items, expected)); // empty fields are empty texts, the rest null
    }

    // A list handed out earlier keeps its fields when the object cuts the next line, as a line
    // handled inside the handling of another needs.
    void heldListKeepsItsFields()
    {
        AnswerFields fields;
        const QStringList first = fields.split(QStringLiteral("11,abc,de"), u",");
        const QStringList second = fields.split(QStringLiteral("99,x"), u",");
        QCOMPARE(first.mid(0, 4), (QStringList{"11", "abc", "de", AnswerFields::EndMarker}));
        QCOMPARE(second.mid(0, 3), (QStringList{"99", "x", AnswerFields::EndMarker}));
        QVERIFY(first[3] == AnswerFields::EndMarker && second[3].isNull());
    }

    void presentFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("fields") << "1,,3" << QStringList{"1", "", "3"};
        QTest::newRow("a field that reads as the end marker")
            << "<end>,2,<end>" << QStringList{"", "2", ""};
        QTest::newRow("51 fields") << numberedFields(51) << QStringList{};
    }
    void presentFields()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        AnswerFields splitter;
        splitter.split(numberedFields(50), u",");
        const QStringList items = splitter.presentFields(text, u",");
        if (fields.isEmpty()) {
            QVERIFY(items.isEmpty());
            return;
        }
        QStringList expected = fields;
        while (expected.size() < AnswerFields::FieldListSize) {
            expected << QString();
        }
        QCOMPARE(items, expected);
        for (qsizetype i = fields.size(); i < items.size(); ++i) {
            QVERIFY(items[i].isNull());
        }
    }

    // Every line of the fuzz corpus, one after the other, through one object that reuses its
    // fields, against a fresh cut; and every field through the quick reading of digits against
    // the general reading of a number.
    void fastPathsAsTheGeneralOnTheFuzzCorpus()
    {
        const QStringList lines = corpusLines();
        QVERIFY(lines.size() > 500); // the corpus is there and was read
        AnswerFields reused;
        int digitFields = 0;
        for (const QString &line : lines) {
            const QString data = line.mid(AnswerFields::WordLength, AnswerFields::MaxDataLength);
            const QStringList fields = AnswerFields::splitString(data, QStringLiteral(","));
            QVERIFY2(sameFields(reused.split(data, u","), fields), qPrintable(line));
            for (const QString &field : fields) {
                if (const std::optional<QString> plain = NumberText::plainDigits(field)) {
                    QCOMPARE(*plain, NumberText::plain(NumberText::value(field)));
                    ++digitFields;
                }
            }
        }
        QVERIFY(digitFields > 1000);
    }

    void getIndexs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("digits");
        QTest::newRow("port key") << "84" << QList<int>{8, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("SIM key") << "213" << QList<int>{2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("empty") << "" << QList<int>(11, 0);
        QTest::newRow("11 digits") << "12345678901" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
        QTest::newRow("12 digits") << "123456789012" << QList<int>{};
        QTest::newRow("letter") << "1a" << QList<int>{};
        QTest::newRow("blank") << "1 " << QList<int>{};
        QTest::newRow("sign") << "-1" << QList<int>{};
        QTest::newRow("superscript digit") << QString::fromLatin1("1\xb9") << QList<int>{};
    }
    void getIndexs()
    {
        QFETCH(QString, key);
        QFETCH(QList<int>, digits);
        QCOMPARE(AnswerFields::getIndexs(key), digits);
    }
};

QTEST_GUILESS_MAIN(TstAnswerFields)
#include "tst_answerfields.moc"
