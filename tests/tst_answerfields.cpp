#include "link/AnswerFields.h"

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
            << QString(50, u',') << "," << QStringList{","} + QStringList(49, QString());
        QTest::newRow("51 fields") << numberedFields(51) << "," << QStringList{};
        QTest::newRow("51 commas") << QString(51, u',') << "," << QStringList{};
    }
    void splitString()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, fields);
        const QStringList items = AnswerFields::splitString(text, separator);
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
