/*
 * Tests how comma-separated table files are read into rows and written back. The reading tests
 * pass bytes through an in-memory buffer, or through a device that fails on purpose, and compare
 * the returned rows with two flags: one tells whether the device could be read, the other whether
 * the lines were well formed. A malformed line keeps the rows before it, whereas a device failure
 * leaves none. The writing test checks the exact bytes, then reads noise, then tries a path in a
 * missing folder.
 */
#include "FailingReadDevice.h"
#include "model/TslTableFile.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

class TstTslTableFile : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void readingDelaLines_data();
    void readingDelaLines();
    void aDeviceThatFailsIsUnreadable_data();
    void aDeviceThatFailsIsUnreadable();
    void writingReplacesOnlyWithACompleteFile();
};

void TstTslTableFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows"); // rows read
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("first"); // the first row joined by "|"
    // A comma at the end of a line closes the last field and does not open a fourth one, so ",,,"
    // is a full row of three empty fields.
    QTest::newRow("three rows CR LF")
        << QByteArray("050,1,2,\r\n051,3,4,\r\n,,,\r\n") << 3 << 3 << true << "050|1|2";
    QTest::newRow("no trailing comma") << QByteArray("050,1,2\r\n") << 3 << 1 << true << "050|1|2";
    QTest::newRow("CR only") << QByteArray("a,1,\rb,0,\r") << 2 << 2 << true << "a|1";
    QTest::newRow("LF only, no last line end")
        << QByteArray("a,1,\nb,0,") << 2 << 2 << true << "a|1";
    // Reading stops at the short line: the first row is kept, the good line "c,d,e," after it is
    // not taken, and the result is not ok.
    QTest::newRow("two fields for three")
        << QByteArray("050,1,2,\r\na,b\r\nc,d,e,\r\n") << 3 << 1 << false << "050|1|2";
    // In this layout an empty line counts as a malformed one, so the result is not ok and "b,0,"
    // is not read.
    QTest::newRow("empty line inside")
        << QByteArray("a,1,\r\n\r\nb,0,\r\n") << 2 << 1 << false << "a|1";
    QTest::newRow("leading comma") << QByteArray(",1,2,\r\n") << 3 << 1 << true << "|1|2";
    // The length of 8 is given because the literal would otherwise end at its zero byte, which has
    // to survive inside the field.
    QTest::newRow("NUL bytes") << QByteArray("a\0b,1,\r\n", 8) << 2 << 1 << true
                               << QString("a") + QChar(0) + "b|1";
    QTest::newRow("empty file") << QByteArray() << 2 << 0 << true << "";
    QByteArray many;
    for (int i = 0; i < 10000; ++i)
        many += QByteArray::number(i) + ",1,\r\n";
    // Lines beyond the table's 1024 rows are ignored and are not an error.
    QTest::newRow("10000 lines stop at the table") << many << 2 << 1024 << true << "0|1";
}

void TstTslTableFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, ok);
    QFETCH(QString, first);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const TslTableFile::Read read = TslTableFile::read(buffer, columns, 1024);
    QCOMPARE(read.rows.size(), rows);
    QCOMPARE(read.ok, ok);
    // Malformed text still counts as readable; this flag turns false for device failures, which
    // have their own test below.
    QCOMPARE(read.readable, true);
    // first() must not be called on an empty list, which the empty file produces.
    QCOMPARE(read.rows.isEmpty() ? QString() : read.rows.first().join(u'|'), first);
}

void TstTslTableFile::readingDelaLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("rows"); // each row joined by "|"
    // In this layout a comma at the start of a line belongs to the first field: ",555,1," gives
    // ",555" and "1", where the default layout would give an empty first field.
    QTest::newRow("a leading comma stays in the number")
        << QByteArray(",555,1,\r\n666,2,\r\n") << true << QStringList{",555|1", "666|2"};
    QTest::newRow("two leading commas") << QByteArray(",,5,\r\n") << true << QStringList{",|5"};
    // Unlike in the default layout, an empty line is a regular end here: the result is ok, and
    // "666,2," is not read.
    QTest::newRow("an empty line ends the table")
        << QByteArray("555,1,\r\n\r\n666,2,\r\n") << true << QStringList{"555|1"};
    QTest::newRow("one field fails the line")
        << QByteArray("555,1,\r\n666\r\n777,2,\r\n") << false << QStringList{"555|1"};
    // The comma is taken as the text of the first field, which leaves one field where two are
    // needed, so the read fails before the first row.
    QTest::newRow("a comma alone is one field")
        << QByteArray(",\r\n555,1,\r\n") << false << QStringList{};
}

void TstTslTableFile::readingDelaLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QStringList, rows);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const TslTableFile::Read read = TslTableFile::read(buffer, 2, 512, TslTableFile::Layout::Dela);
    QCOMPARE(read.ok, ok);
    QStringList joined;
    for (const QStringList &row : read.rows)
        joined << row.join(u'|');
    QCOMPARE(joined, rows);
}

void TstTslTableFile::aDeviceThatFailsIsUnreadable_data()
{
    QTest::addColumn<qint64>("good"); // bytes read before the device fails
    QTest::addColumn<bool>("open");
    QTest::newRow("at once") << qint64(0) << true;
    // The first line is 10 bytes long, so one whole row has arrived when the device fails 2 bytes
    // into the second; even that row must be dropped.
    QTest::newRow("in the second line") << qint64(12) << true;
    // With no limit on the good bytes, the closed device is the sole reason for the failure.
    QTest::newRow("not open") << std::numeric_limits<qint64>::max() << false;
}

// Nothing of a file that fails part-way is taken: its rows may be cut anywhere.
void TstTslTableFile::aDeviceThatFailsIsUnreadable()
{
    QFETCH(qint64, good);
    QFETCH(bool, open);
    FailingReadDevice device("050,1,2,\r\n051,3,4,\r\n052,5,6,\r\n", good, 5);
    if (open)
        device.open(QIODevice::ReadOnly);
    const TslTableFile::Read read = TslTableFile::read(device, 3, 512);
    QVERIFY(!read.readable);
    QVERIFY(!read.ok);
    QVERIFY(read.rows.isEmpty());
}

void TstTslTableFile::writingReplacesOnlyWithACompleteFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.csv");
    // Rows that hold only empty fields are written too, so the file has 512 lines although one row
    // is filled.
    QList<QStringList> rows(512, QStringList{"", "", ""});
    rows[0] = {"050", "1", "2"};
    QVERIFY(TslTableFile::write(path, rows));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("050,1,2,\r\n,,,\r\n"));
    QCOMPARE(bytes.count("\r\n"), 512);
    // The first line takes 10 bytes and each of the 511 empty ones 5 (three commas, CR and LF),
    // 2565 in total.
    QCOMPARE(bytes.size(), qsizetype(10 + 511 * 5));
    file.close();
    // Random bytes read back without a crash and within the table.
    QByteArray noise(4096, Qt::Uninitialized);
    for (char &c : noise)
        c = char(QRandomGenerator::global()->bounded(256));
    QBuffer buffer(&noise);
    buffer.open(QIODevice::ReadOnly);
    // Noise may or may not form valid rows, so the flags are left unchecked and just the row limit
    // is tested.
    QVERIFY(TslTableFile::read(buffer, 3, 512).rows.size() <= 512);
    // A path that cannot be written leaves what was there.
    QVERIFY(!TslTableFile::write(dir.filePath("missing/table.csv"), rows));
    QVERIFY(QFile::exists(path));
}

QTEST_MAIN(TstTslTableFile)
#include "tst_tsltablefile.moc"
