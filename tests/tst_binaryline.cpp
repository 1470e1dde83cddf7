/*
 * Feeds comma-separated lines to BinaryLine::bytes and checks, row by row, both whether it yields
 * a result and which bytes that result holds.
 */
#include "mainwin/BinaryLine.h"

#include <QtTest>

class TestBinaryLine : public QObject
{
    Q_OBJECT

private slots:
    // Numbers are decimal, everything else hexadecimal; one bad item and nothing is sent.
    void bytes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sent");
        // 41 has only decimal digits, so it becomes 0x29, while 1B and 0D are read as hexadecimal.
        QTest::newRow("mixed") << "1B,41,0D" << QByteArray("\x1b\x29\x0d") << true;
        QTest::newRow("FF") << "FF,ff" << QByteArray("\xff\xff") << true;
        // Read as the number 100, the code of "d", not as hexadecimal 0x1E2.
        QTest::newRow("exponent") << "1E2" << QByteArray("d") << true;
        QTest::newRow("half to even") << "2.5,3.5" << QByteArray("\x02\x04") << true;
        // An empty item ends the line without refusing it: 41 is kept and 42 is dropped.
        QTest::newRow("stops at empty") << "41,,42" << QByteArray(")") << true;
        QTest::newRow("out of range") << "10,300" << QByteArray() << false;
        QTest::newRow("negative") << "-1" << QByteArray() << false;
        QTest::newRow("256") << "256" << QByteArray() << false;
        // Hexadecimal 1F0 is 496, above the 255 a byte can hold.
        QTest::newRow("hex 100") << "1F0" << QByteArray() << false;
        QTest::newRow("zz") << "zz" << QByteArray() << false;
        QTest::newRow("0x prefix") << "0x41" << QByteArray() << false;
        QTest::newRow("huge exponent") << "1E999" << QByteArray() << false;
        QTest::newRow("empty") << "" << QByteArray() << false;
        QTest::newRow("blank item") << " 41" << QByteArray() << false;
    }
    void bytes()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sent);
        const std::optional<QByteArray> made = BinaryLine::bytes(line);
        // Tells a refused line from one that gives no bytes; the next compare alone would treat
        // both alike.
        QCOMPARE(made.has_value(), sent);
        QCOMPARE(made.value_or(QByteArray()), bytes);
    }
};

QTEST_APPLESS_MAIN(TestBinaryLine)
#include "tst_binaryline.moc"
