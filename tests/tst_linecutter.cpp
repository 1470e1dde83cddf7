/*
 * Checks that a byte stream is cut into the same text lines however it is split into chunks. Each
 * row of the main table is fed as written, then byte by byte, then in two pieces at a range of
 * positions, with a new cutter for each run. Lines and the count of dropped characters must agree
 * each time. Two further tests cover a handler that feeds the cutter again and the discarding of a
 * partial line.
 */
#include "link/LineCutter.h"

#include <QtTest>

namespace {

struct Cut
{
    QStringList lines;
    qsizetype dropped = 0;
};

Cut feedAll(const QList<QByteArray> &chunks)
{
    // A new cutter for each call means no partial line or remembered CR carries over between runs.
    // Text still waiting for its CR at the end is discarded with the cutter and appears in neither
    // result.
    LineCutter cutter;
    Cut cut;
    for (const QByteArray &chunk : chunks) {
        // feed returns what that one call dropped, so the total has to be summed over the chunks.
        cut.dropped += cutter.feed(chunk, [&cut](const QString &line) { cut.lines << line; });
    }
    return cut;
}

QList<QByteArray> byteByByte(const QByteArray &text)
{
    QList<QByteArray> chunks;
    for (char c : text) {
        chunks << QByteArray(1, c);
    }
    return chunks;
}

// Every split in two for short texts; around the cap and the middle for long ones.
QList<qsizetype> splitPositions(qsizetype size)
{
    QList<qsizetype> positions;
    // Short texts include 0 and size, where one of the two pieces is empty. A 100000-byte text
    // tried at each position would mean over 100000 passes over the whole text, so long ones use
    // selected positions.
    if (size <= 256) {
        for (qsizetype i = 0; i <= size; ++i) {
            positions << i;
        }
        return positions;
    }
    for (qsizetype i :
         {qsizetype(0), qsizetype(1), LineCutter::MaxLineLength - 1, LineCutter::MaxLineLength,
          LineCutter::MaxLineLength + 1, size / 2, size - 1, size}) {
        // The cap positions are fixed numbers and may lie beyond the end of a given text.
        if (i <= size) {
            positions << i;
        }
    }
    return positions;
}

} // namespace

class TstLineCutter : public QObject
{
    Q_OBJECT

private slots:
    void cutsTheSameWhereverTheChunksSplit_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qsizetype>("dropped");

        const QByteArray cap(LineCutter::MaxLineLength, 'x');
        const QByteArray big(100000, 'y');
        QByteArray high;
        // Each byte is expected as the character with the same number. Decoding as UTF-8 would not
        // give that.
        for (int c = 0x80; c <= 0xFF; ++c) {
            high += char(c);
        }
        QString highText;
        for (int c = 0x80; c <= 0xFF; ++c) {
            highText += QChar(c);
        }

        // The count is written as qsizetype(0) because Qt Test requires the value's type to equal
        // the column's, and a plain 0 is an int.
        QTest::newRow("one answer and its CR")
            << QList<QByteArray>{"A_ESN12345\r"} << QStringList{"A_ESN12345"} << qsizetype(0);
        QTest::newRow("two answers over four chunks")
            << QList<QByteArray>{"A_E", "SN12", "345\rA_CLK05,03", ",07,2,14,30\r"}
            << QStringList{"A_ESN12345", "A_CLK05,03,07,2,14,30"} << qsizetype(0);
        // The literal has an explicit length because of its NUL. When a split falls between CR and
        // NUL, the cutter has to remember the CR across two calls. The NUL it removes does not
        // count as dropped.
        QTest::newRow("CR NUL drops the NUL")
            << QList<QByteArray>{QByteArray("A_ONE\r\0A_TWO\r", 13)}
            << QStringList{"A_ONE", "A_TWO"} << qsizetype(0);
        QTest::newRow("CR LF keeps the LF") << QList<QByteArray>{"A_ONE\r\nA_TWO\r"}
                                            << QStringList{"A_ONE", "\nA_TWO"} << qsizetype(0);
        QTest::newRow("CR CR gives an empty line")
            << QList<QByteArray>{"A\r\rB\r"} << QStringList{"A", "", "B"} << qsizetype(0);
        // Of the two NULs after the first CR one goes; the second and the one before the last CR
        // are kept as text.
        QTest::newRow("only the NUL right behind a CR goes")
            << QList<QByteArray>{QByteArray("A\r\0\0B\0\r", 7)}
            << QStringList{"A", QString(QChar(0)) + "B" + QChar(0)} << qsizetype(0);
        QTest::newRow("lone LF is text")
            << QList<QByteArray>{"A\nB\n\r"} << QStringList{"A\nB\n"} << qsizetype(0);
        QTest::newRow("bytes 0x80 to 0xFF as Latin-1")
            << QList<QByteArray>{high + "\r"} << QStringList{highText} << qsizetype(0);
        QTest::newRow("no CR, no line")
            << QList<QByteArray>{"A_ESN123"} << QStringList{} << qsizetype(0);
        QTest::newRow("line of exactly the cap")
            << QList<QByteArray>{cap + "\rB\r"} << QStringList{QString::fromLatin1(cap), "B"}
            << qsizetype(0);
        // The excess z is counted, but the line is still delivered at its CR, cut to the cap. B
        // then arrives whole, so the limit starts afresh with each line.
        QTest::newRow("one past the cap is dropped")
            << QList<QByteArray>{cap + "z\rB\r"} << QStringList{QString::fromLatin1(cap), "B"}
            << qsizetype(1);
        // The excess is reported even though no line ends, so the stored text stays within the
        // cap.
        QTest::newRow("100 kB without a CR")
            << QList<QByteArray>{big} << QStringList{} << qsizetype(100000 - cap.size());
        QTest::newRow("100 kB, then a CR and a line")
            << QList<QByteArray>{big, "\rA_ESN1\r"}
            << QStringList{QString::fromLatin1(big.left(cap.size())), "A_ESN1"}
            << qsizetype(100000 - cap.size());
    }

    void cutsTheSameWhereverTheChunksSplit()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, lines);
        QFETCH(qsizetype, dropped);
        const QByteArray whole = chunks.join();

        const Cut asGiven = feedAll(chunks);
        QCOMPARE(asGiven.lines, lines);
        QCOMPARE(asGiven.dropped, dropped);

        const Cut single = feedAll(byteByByte(whole));
        QCOMPARE(single.lines, lines);
        QCOMPARE(single.dropped, dropped);

        for (qsizetype at : splitPositions(whole.size())) {
            const Cut split = feedAll({whole.left(at), whole.mid(at)});
            // The message names the position, since a plain comparison would not tell which split
            // failed.
            QVERIFY2(split.lines == lines && split.dropped == dropped,
                     qPrintable(QStringLiteral("split at %1").arg(at)));
        }
    }

    // A handler that lets another chunk in (a modal box) must find the buffer empty,
    // and the rest of the first chunk must still follow.
    void nestedFeedSeesAnEmptyBufferAndLosesNothing()
    {
        LineCutter cutter;
        QStringList lines;
        // The handler passes itself to the inner feed, so it needs a named type: a lambda declared
        // with auto cannot use its own name in its initializer.
        std::function<void(const QString &)> onLine = [&](const QString &line) {
            lines << line;
            if (line == "A_ONE") {
                cutter.feed("A_NESTED\r", onLine);
            }
        };
        cutter.feed("A_O", onLine);
        // The CR here completes A_ONE, and the handler then feeds A_NESTED before A_TWO has been
        // cut. If A_ONE were still buffered, the nested line would come out as A_ONEA_NESTED. A_TH
        // has to survive until the next call.
        cutter.feed("NE\rA_TWO\rA_TH", onLine);
        cutter.feed("REE\r", onLine);
        QCOMPARE(lines, (QStringList{"A_ONE", "A_NESTED", "A_TWO", "A_THREE"}));
    }

    void clearForgetsThePartialLine()
    {
        LineCutter cutter;
        QStringList lines;
        const auto onLine = [&lines](const QString &line) { lines << line; };
        cutter.feed("A_ES", onLine);
        cutter.clear();
        // Without the clear, the line would be A_ESA_CLK.
        cutter.feed("A_CLK\r", onLine);
        QCOMPARE(lines, QStringList{"A_CLK"});
    }
};

QTEST_GUILESS_MAIN(TstLineCutter)
#include "tst_linecutter.moc"
