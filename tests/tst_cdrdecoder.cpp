/*
 * Feeds text answers to CdrDecoder and compares the CdrRec it fills, or a single formatted stamp,
 * with the text expected. The table-driven tests build an answer around a varied column and cut it
 * up with AnswerFields, so a row pins down one decoding rule. The later tests decode a no-record
 * answer, a cut one, two in a row and a complete one, and look at how the fields stand together.
 * The record is passed in and filled in place, so what an earlier decode left in it matters to
 * them.
 */
#include "cdr/CdrDecoder.h"
#include "link/AnswerFields.h"

#include <QTest>

// Record answers as the parser splits them: the text after "A_CDR", cut at commas.
class TestCdrDecoder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: flags_data() fills the table and flags() then runs once for
    // each row, so the two names must change together.
    void flags_data();
    void flags();
    void stamps_data();
    void stamps();
    void duration_data();
    void duration();
    void levels_data();
    void levels();
    void noRecordChangesOnlyTheId();
    void shortAnswerEmptiesTheMissingFields();
    void nothingCarriesOverFromThePreviousRecord();
    void everyColumnLandsInItsOwnField();

private:
    static QStringList answer(const QString &text)
    {
        return AnswerFields::splitString(text, QStringLiteral(","));
    }
};

// The expected columns fit one reading of the flags' low byte: bits 0 to 2 give the kind of call,
// bits 3 to 5 the sim, bit 6 the second port of a pair, bit 7 an incoming call. 137 is 128 + 8 +
// 1, so IN, sim 1, Voice. The key gives the pair's first port as (first digit - 1) * 4 + second
// digit: 33 starts at 11, and 82 with bit 6 set makes it 12.
void TestCdrDecoder::flags_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("expected"); // port, sim, Direction, TypeOfCall

    QTest::newRow("31 in voice") << "31"
                                 << "137" << QStringList{"9", "1", "IN", "Voice"};
    QTest::newRow("33 second port data") << "33"
                                         << "82" << QStringList{"12", "2", "OUT", "Data"};
    QTest::newRow("83 sms") << "83"
                            << "84" << QStringList{"32", "2", "OUT", "SMS"};
    QTest::newRow("11 fax") << "11"
                            << "3" << QStringList{"1", "0", "OUT", "Fax"};
    // Empty flags decode like 0, as letters do further down: first port of the pair, sim 0, OUT
    // and no kind, yet the answer still counts as a record.
    QTest::newRow("empty flags") << "13"
                                 << "" << QStringList{"3", "0", "OUT", ""};
    QTest::newRow("unknown kind") << "21"
                                  << "71" << QStringList{"6", "0", "OUT", ""};
    // 999 is 3 * 256 + 231, and only 231 counts: 128 + 64 + 32 + 7 gives IN, the second port, sim
    // 4 and a kind without a name.
    QTest::newRow("out of byte") << "11"
                                 << "999" << QStringList{"2", "4", "IN", ""};
    QTest::newRow("letters") << "11"
                             << "abc" << QStringList{"1", "0", "OUT", ""};
}

void TestCdrDecoder::flags()
{
    QFETCH(QString, key);
    QFETCH(QString, flags);
    QFETCH(QStringList, expected);
    QStringList fields = answer(key + ",1,7," + flags + ",sim,100,200,,,,1,2,20,5,op");
    CdrRec record;
    QVERIFY(CdrDecoder(QStringLiteral("0")).DecodeCDRLine(fields, record));
    QCOMPARE((QStringList{record.port, record.sim, record.Direction, record.TypeOfCall}), expected);
}

// A stamp is seven pairs of digits: second, minute, hour, day, weekday, month, year. 05 30 14 25
// 04 12 07 reads as 14:30:05 on 25 December of year 07, with weekday 04 shown as We, counting from
// 01 as Su. A weekday pair outside the known ones is shown as it came.
void TestCdrDecoder::stamps_data()
{
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("text");

    QTest::newRow("year first") << "0"
                                << "05301425041207"
                                << "07-12-25 14:30:05 We";
    QTest::newRow("day first") << "1"
                               << "05301425041207"
                               << "25-12-07 14:30:05 We";
    QTest::newRow("empty") << "0"
                           << ""
                           << " 00:00:00";
    QTest::newRow("zeros") << "0"
                           << "00000000000000"
                           << " 00:00:00 00";
    QTest::newRow("weekday 08 kept") << "0"
                                     << "05301425081207"
                                     << "07-12-25 14:30:05 08";
    // Date and time are judged apart. Month 13 empties the date, but the space after it, the time
    // and the weekday stay.
    QTest::newRow("bad date") << "0"
                              << "05301431041307"
                              << " 14:30:05 We";
    // Hour 24 makes the time invalid: it falls back to 00:00:00 and takes the weekday with it,
    // while the date stays. An empty stamp ends the same way, without a trailing weekday.
    QTest::newRow("bad time") << "0"
                              << "05302425041207"
                              << "07-12-25 00:00:00";
    QTest::newRow("letters") << "0"
                             << "0a301425041207"
                             << "07-12-25 00:00:00";
    // Only the time is there. Its space before the weekday remains although no weekday follows,
    // unlike after an invalid time.
    QTest::newRow("short") << "0"
                           << "053014"
                           << " 14:30:05 ";
    // The date is refused but the weekday still shows, so it is read from its own pair and not
    // worked out from the date.
    QTest::newRow("30 Feb") << "0"
                            << "00000030010209"
                            << " 00:00:00 Su";
}

void TestCdrDecoder::stamps()
{
    QFETCH(QString, dateFormat);
    QFETCH(QString, stamp);
    QFETCH(QString, text);
    QCOMPARE(CdrDecoder(dateFormat).getCDRTime(stamp), text);
}

// The duration is minutes, a point and two digits of seconds, not a decimal fraction: from
// 14:30:05 to 14:32:10 are 125 s, which gives 2.05. Minutes do not roll over into hours. A call of
// no length reads 0.00, whereas a plain 0 means that no duration could be worked out.
void TestCdrDecoder::duration_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("disconnect");
    QTest::addColumn<QString>("duration");

    QTest::newRow("2.05") << "05301425041207"
                          << "10321425041207"
                          << "2.05";
    QTest::newRow("0 s") << "05301425041207"
                         << "05301425041207"
                         << "0.00";
    QTest::newRow("45 s") << "05301425041207"
                          << "50301425041207"
                          << "0.45";
    QTest::newRow("60 s") << "05301425041207"
                          << "05311425041207"
                          << "1.00";
    QTest::newRow("3600 s") << "05301425041207"
                            << "05301525041207"
                            << "60.00";
    // 23:59:50 on 31 December to 00:00:10 on 1 January is 20 s, so the dates must take part in the
    // difference, not the times alone.
    QTest::newRow("over midnight") << "50592331041207"
                                   << "10000001050108"
                                   << "0.20";
    QTest::newRow("disconnect empty") << "05301425041207"
                                      << ""
                                      << "0";
    QTest::newRow("no date part") << "00000000000000"
                                  << "05301425041207"
                                  << "0";
    QTest::newRow("disconnect before answer") << "05301425041207"
                                              << "05291425041207"
                                              << "0";
}

void TestCdrDecoder::duration()
{
    QFETCH(QString, answer);
    QFETCH(QString, disconnect);
    QFETCH(QString, duration);
    // The QString fetched above hides the helper of the same name, hence this->. The five commas
    // after the flags put the two stamps in columns 8 and 9, counted from 0.
    QStringList fields = this->answer("11,1,7,1,,,,," + answer + ',' + disconnect + ",,,,,");
    CdrRec record;
    QVERIFY(CdrDecoder(QStringLiteral("1")).DecodeCDRLine(fields, record));
    QCOMPARE(record.Duration, duration);
}

// The level is turned into 2 * level - 113, so 20 gives -73db. An empty level counts as 0 and
// gives -113db, so the field is not left blank.
void TestCdrDecoder::levels_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("rssi");
    QTest::newRow("20") << "20"
                        << "-73db";
    QTest::newRow("0") << "0"
                       << "-113db";
    QTest::newRow("99") << "99"
                        << "85db";
    QTest::newRow("empty") << ""
                           << "-113db";
}

void TestCdrDecoder::levels()
{
    QFETCH(QString, level);
    QFETCH(QString, rssi);
    QStringList fields = answer("11,1,7,1,,,,,,,,," + level + ",,");
    CdrRec record;
    QVERIFY(CdrDecoder(QStringLiteral("0")).DecodeCDRLine(fields, record));
    QCOMPARE(record.RSSI, rssi);
}

void TestCdrDecoder::noRecordChangesOnlyTheId()
{
    CdrRec record;
    // Values put in beforehand show whether the decoder writes to the record. Flags of 255 mean
    // that there is no record: the call returns false and takes over the id alone.
    record.port = QStringLiteral("9");
    record.Dialed_CLI = QStringLiteral("555");
    QStringList fields = answer(QStringLiteral("31,1,44,255,x,y,z"));
    QVERIFY(!CdrDecoder(QStringLiteral("0")).DecodeCDRLine(fields, record));
    QCOMPARE(record.RecordId, QStringLiteral("44"));
    QCOMPARE(record.port, QStringLiteral("9"));
    QCOMPARE(record.Dialed_CLI, QStringLiteral("555"));
}

void TestCdrDecoder::shortAnswerEmptiesTheMissingFields()
{
    // The answer stops after the disconnect stamp, ten columns of fifteen. The missing ones must
    // read as empty instead of being indexed past the end of the list.
    QStringList fields = answer(QStringLiteral("31,1,44,137,S1,100,200,05301425041207,"
                                               "05301425041207,10321425041207"));
    CdrRec record;
    QVERIFY(CdrDecoder(QStringLiteral("0")).DecodeCDRLine(fields, record));
    QCOMPARE(record.Duration, QStringLiteral("2.05"));
    QCOMPARE((QStringList{record.ClearCause, record.ReleaseCause, record.BCCH, record.OperatorID}),
             (QStringList{"", "", "", ""}));
    QCOMPARE(record.RSSI, QStringLiteral("-113db"));
    QCOMPARE(record.values().mid(4, 3), (QStringList{"S1", "100", "200"}));
}

void TestCdrDecoder::nothingCarriesOverFromThePreviousRecord()
{
    const CdrDecoder decoder(QStringLiteral("0"));
    CdrRec record;
    // The first answer fills every column, so that anything the second decode fails to overwrite
    // in the same record shows up below.
    QStringList first = answer(QStringLiteral("11,1,1,1,S,1,2,05301425041207,05301425041207,"
                                              "10321425041207,c,r,20,b,op"));
    QVERIFY(decoder.DecodeCDRLine(first, record));
    QStringList second = answer(QStringLiteral("11,1,2,0,,,,,,"));
    QVERIFY(decoder.DecodeCDRLine(second, record));
    QStringList expected{"1",         "0",         "OUT", "", "", "",       "", " 00:00:00",
                         " 00:00:00", " 00:00:00", "0",   "", "", "-113db", "", ""};
    QCOMPARE(record.values(), expected);
}

// One whole answer with a value of its own in every column, so a field read from a
// neighbouring column shows.
void TestCdrDecoder::everyColumnLandsInItsOwnField()
{
    // The call is answered at 13:20:05 and cut off at 13:23:47, which makes 3.42; the first stamp,
    // 03:02:01, would give quite another duration. Key 53 starts at port 19, and 145 is 128 + 16 +
    // 1: IN, sim 2, Voice.
    QStringList fields = answer(QStringLiteral("53,1,4711,145,89490200001234567890,0171555,"
                                               "0309876,01020314031107,05201314031107,"
                                               "47231314031107,16,31,17,1034,26201"));
    CdrRec record;
    QVERIFY(CdrDecoder(QStringLiteral("1")).DecodeCDRLine(fields, record));
    QCOMPARE(record.RecordId, QStringLiteral("4711"));
    const QStringList expected{"19",
                               "2",
                               "IN",
                               "Voice",
                               "89490200001234567890",
                               "0171555",
                               "0309876",
                               "14-11-07 03:02:01 Tu",
                               "14-11-07 13:20:05 Tu",
                               "14-11-07 13:23:47 Tu",
                               "3.42",
                               "16",
                               "31",
                               "-79db",
                               "1034",
                               "26201"};
    QCOMPARE(record.values(), expected);
}

// A class with Q_OBJECT declared in a .cpp needs its moc output included in that same file, after
// the class.
QTEST_GUILESS_MAIN(TestCdrDecoder)
#include "tst_cdrdecoder.moc"
