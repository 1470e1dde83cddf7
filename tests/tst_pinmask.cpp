/*
 * Checks that the PIN in SIM lines is replaced by stars before a line is shown. The table test
 * calls PinMask::masked() directly, and a second test sends a command through CSpooling and reads
 * the echo from the debug sink.
 */
#include "RecordingDebugSink.h"
#include "link/CSpooling.h"
#include "link/PinMask.h"

#include <QtTest>

class TstPinMask : public QObject
{
    Q_OBJECT

private slots:
    void masked_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        // The PIN is the third field, counting the word as the first; the other fields keep their
        // text and place.
        QTest::newRow("answer") << "A_SIM111,0123456,1234,,1,200"
                                << "A_SIM111,0123456,****,,1,200";
        QTest::newRow("command") << "C_SIM842,,9876"
                                 << "C_SIM842,,****";
        // An empty field gets no stars, so the shown line still tells that no PIN was given.
        QTest::newRow("empty pin stays empty") << "A_SIM111,0123456,,,1"
                                               << "A_SIM111,0123456,,,1";
        QTest::newRow("no pin field") << "C_SIM111,0999"
                                      << "C_SIM111,0999";
        QTest::newRow("other words untouched") << "A_MOD11,1,2,3"
                                               << "A_MOD11,1,2,3";
        QTest::newRow("word only") << "A_SIM"
                                   << "A_SIM";
    }

    void masked()
    {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        QCOMPARE(PinMask::masked(line), shown);
    }

    // The echo of a sent SIM command is masked too; the line itself is not changed.
    void sentCommandEchoIsMasked()
    {
        CSpooling link;
        RecordingDebugSink debug;
        // The sink is told to take echoes before the command goes out.
        debug.echo = true;
        link.setDebugSink(&debug);
        link.SendCommand(QStringLiteral("C_SIM111,0123456,1234,,1"));
        QCOMPARE(debug.lines, QStringList{QStringLiteral("C_SIM111,0123456,****,,1")});
    }
};

QTEST_GUILESS_MAIN(TstPinMask)
#include "tst_pinmask.moc"
