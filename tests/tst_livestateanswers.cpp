/*
 * Feeds gateway answer lines through the parser and checks where each one ends up: in live
 * updates, in the monitor, in the stored SIM records, in the refresh flag or as a write result.
 * Each test, or each row of a table, builds its own console with recording windows attached, so no
 * state carries over. The checks read the recordings right after a line is fed, without running an
 * event loop. Refused lines must leave these places untouched.
 */
#include "RecordingLiveUpdate.h"
#include "RecordingMonitor.h"
#include "link/AnswerParser.h"
#include "link/Console.h"
#include "link/LiveStateAnswers.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Update = QPair<QString, QStringList>;

// The first fields of a field list as a window sees them: the rest are empty.
QStringList fieldList(const QStringList &fields)
{
    QStringList list = fields;
    // Lists are padded to 51 entries, so a test needs to spell out just the leading fields. For
    // example, {11, 3} becomes those two followed by 49 empty strings.
    while (list.size() < 51) {
        list.append(QString());
    }
    return list;
}

// Names one SIM record by the three digits of an alarm key. Board 0 is used in the tables to say
// that no record changes.
struct SimKey
{
    int board = 0;
    int position = 0;
    int slot = 0;
};

} // namespace

// Qt Test keeps table values as variants, so the type must be registered before addColumn uses it.
// The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(SimKey)

class TstLiveStateAnswers : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // The console comes first because the parser and the signal spy below are built from it,
        // and members are constructed in the order of their declaration.
        Console console;
        RecordingLiveUpdate live;
        RecordingMonitor monitor;
        AnswerParser parser{console};
        QSignalSpy results{&console.link, &CSpooling::WriteResult};

        Fixture()
        {
            console.liveUpdate.attach(live);
            console.monitor.attach(monitor);
        }
        void feed(const QString &line) { parser.AnalyzeCmd(line, true); }
        // Lists the first argument of each emitted result in order: true for an acknowledgement,
        // false for an error. An empty list means that no result was raised.
        QList<bool> raised() const
        {
            QList<bool> values;
            for (const QList<QVariant> &args : results) {
                values.append(args.at(0).toBool());
            }
            return values;
        }
        // The monitor's refresh running, so a hurry shows in its interval.
        int startRefresh()
        {
            // The returned interval is the baseline. A line that hurries the refresh brings the
            // interval of this same timer down to 2.
            console.monitorBar.run().StartProgress(2, 300, 32);
            return console.monitorBar.run().timerInterval(2);
        }
    };

private slots:
    void handledWords()
    {
        for (const char *word : {"I_ALR", "A_STS", "A_STR", "A_MON", "A_CLM", "A_CLN", "OK",
                                 "ERROR", "B_OK", "P_OK", "B_ER", "P_ER"}) {
            QVERIFY2(LiveStateAnswers::handles(QString::fromLatin1(word)), word);
        }
        // Near misses: the comparison is exact in case, blanks and length, so neither I_AL nor
        // ERRO passes as a beginning of a known word.
        for (const char *word : {"", "OK ", "ok", "A_ESN", "A_SIM", "A_CDR", "I_AL", "ERRO"}) {
            QVERIFY2(!LiveStateAnswers::handles(QString::fromLatin1(word)), word);
        }
    }

    // updates: the live updates in order; sim / regStatus: the one SIM record
    // that changes (none when sim.board is 0).
    void alarms_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<bool>>("raised");
        QTest::addColumn<QList<Update>>("updates");
        QTest::addColumn<SimKey>("sim");
        QTest::addColumn<QString>("regStatus");

        // Both records have seven entries: the three key digits, the code, and up to three further
        // fields, with empty strings where the line has none.
        const auto alr = [](const QStringList &record) { return Update{"ALR", record}; };
        const auto sim = [](const QStringList &record) { return Update{"SIM", record}; };
        QTest::newRow("OK acknowledges")
            << "I_ALR000,OK" << QList<bool>{true} << QList<Update>{} << SimKey{} << "";
        QTest::newRow("ERROR refuses")
            << "I_ALR111,ERROR" << QList<bool>{false} << QList<Update>{} << SimKey{} << "";
        // Key 111 splits into board 1, position 1 and SIM 1, and code 22 writes the text to that
        // record. The spelling has to match the stored text exactly.
        QTest::newRow("registering") << "I_ALR111,22" << QList<bool>{}
                                     << QList<Update>{alr({"1", "1", "1", "22", "", "", ""})}
                                     << SimKey{1, 1, 1} << "REGISTERATION";
        // The third digit is 0, so the alarm concerns the port as a whole and no SIM record is
        // written.
        QTest::newRow("port alarm: update only")
            << "I_ALR110,22" << QList<bool>{}
            << QList<Update>{alr({"1", "1", "0", "22", "", "", ""})} << SimKey{} << "";
        // With two digits the SIM part becomes 0, so key 11 gives the same record as key 110.
        QTest::newRow("two-digit key is a port")
            << "I_ALR11,23" << QList<bool>{}
            << QList<Update>{alr({"1", "1", "0", "23", "", "", ""})} << SimKey{} << "";
        // Code 40 brings two updates, in this order. The second repeats the key and the further
        // field, but has 1 in place of 40.
        QTest::newRow("SIM update with code 1")
            << "I_ALR111,40,a" << QList<bool>{}
            << QList<Update>{alr({"1", "1", "1", "40", "a", "", ""}),
                             sim({"1", "1", "1", "1", "a", "", ""})}
            << SimKey{} << "";
        QTest::newRow("network name") << "I_ALR111,21,NET1" << QList<bool>{}
                                      << QList<Update>{alr({"1", "1", "1", "21", "NET1", "", ""})}
                                      << SimKey{1, 1, 1} << "NET1";
        // Code 21 stores the next field as the status. If that field is absent, the status becomes
        // empty and does not keep its former text.
        QTest::newRow("network name absent")
            << "I_ALR234,21" << QList<bool>{}
            << QList<Update>{alr({"2", "3", "4", "21", "", "", ""})} << SimKey{2, 3, 4} << "";
        QTest::newRow("registered") << "I_ALR234,23" << QList<bool>{}
                                    << QList<Update>{alr({"2", "3", "4", "23", "", "", ""})}
                                    << SimKey{2, 3, 4} << "REGISTERED";
        QTest::newRow("unregistered, last SIM")
            << "I_ALR844,24" << QList<bool>{}
            << QList<Update>{alr({"8", "4", "4", "24", "", "", ""})} << SimKey{8, 4, 4}
            << "UNREGISTERED";
        // As a number 021 would equal 21 and change the record. As text it is an unknown code,
        // which is passed on without storing anything.
        QTest::newRow("codes compare as whole texts")
            << "I_ALR111,021" << QList<bool>{}
            << QList<Update>{alr({"1", "1", "1", "021", "", "", ""})} << SimKey{} << "";
        // Three fields after the code are passed on; the fourth, 4, is left out.
        QTest::newRow("other code")
            << "I_ALR111,25,1,2,3,4" << QList<bool>{}
            << QList<Update>{alr({"1", "1", "1", "25", "1", "2", "3"})} << SimKey{} << "";
        QTest::newRow("code with a blank is no acknowledgement")
            << "I_ALR000, OK" << QList<bool>{}
            << QList<Update>{alr({"0", "0", "0", " OK", "", "", ""})} << SimKey{} << "";
        QTest::newRow("lower-case ok is no acknowledgement")
            << "I_ALR000,ok" << QList<bool>{}
            << QList<Update>{alr({"0", "0", "0", "ok", "", "", ""})} << SimKey{} << "";
        // Without a key the three digits are 0, and the update is still sent.
        QTest::newRow("no fields")
            << "I_ALR" << QList<bool>{} << QList<Update>{alr({"0", "0", "0", "", "", "", ""})}
            << SimKey{} << "";
        // A key outside the stored boards, positions or SIMs still reaches the windows, but must
        // not touch any record. The rows for board 0 and position 5 check the same on the other
        // limits.
        QTest::newRow("board 9: update, nothing stored")
            << "I_ALR911,22" << QList<bool>{}
            << QList<Update>{alr({"9", "1", "1", "22", "", "", ""})} << SimKey{} << "";
        QTest::newRow("board 0") << "I_ALR011,22" << QList<bool>{}
                                 << QList<Update>{alr({"0", "1", "1", "22", "", "", ""})}
                                 << SimKey{} << "";
        QTest::newRow("position 5")
            << "I_ALR151,23" << QList<bool>{}
            << QList<Update>{alr({"1", "5", "1", "23", "", "", ""})} << SimKey{} << "";
        // With SIM 5, code 40 brings the ALR update alone, without the second update seen for key
        // 111.
        QTest::newRow("SIM 5 asks for a SIM update")
            << "I_ALR115,40" << QList<bool>{}
            << QList<Update>{alr({"1", "1", "5", "40", "", "", ""})} << SimKey{} << "";
        QTest::newRow("letter in the key")
            << "I_ALR1a1,22" << QList<bool>{} << QList<Update>{} << SimKey{} << "";
        // The key is checked before the code, so a bad key suppresses even an acknowledgement.
        QTest::newRow("letter in an OK key")
            << "I_ALRx,OK" << QList<bool>{} << QList<Update>{} << SimKey{} << "";
        // Twelve ones are more than a 32-bit int can hold, and the line is ignored as a whole.
        QTest::newRow("key too long")
            << "I_ALR111111111111,22" << QList<bool>{} << QList<Update>{} << SimKey{} << "";
        // The line has 51 fields: 111, 22 and 49 times x. It is refused completely, not shortened.
        QTest::newRow("too many fields") << "I_ALR111,22" + QString(",x").repeated(49)
                                         << QList<bool>{} << QList<Update>{} << SimKey{} << "";
    }

    void alarms()
    {
        QFETCH(QString, line);
        QFETCH(QList<bool>, raised);
        QFETCH(QList<Update>, updates);
        QFETCH(SimKey, sim);
        QFETCH(QString, regStatus);
        Fixture f;
        // A copy taken before the line is fed, to compare the complete gateway data afterwards. A
        // write to a wrong record fails the test as much as a missing one.
        GatewayData expected = f.console.data.Gateway;
        if (sim.board != 0) {
            // The old text goes into the live data alone, so a status that was never written shows
            // up as OLD. This also makes the row that expects an empty status meaningful.
            f.console.data.Gateway.sim(sim.board, sim.position, sim.slot).RegStatus = "OLD";
            expected.sim(sim.board, sim.position, sim.slot).RegStatus = regStatus;
        }
        f.feed(line);
        QCOMPARE(f.raised(), raised);
        QCOMPARE(f.live.updates, updates);
        QVERIFY(f.console.data.Gateway == expected);
        QVERIFY(f.monitor.status.isEmpty());
    }

    void portStatus()
    {
        Fixture f;
        const int interval = f.startRefresh();
        // The drop to 2 checked below proves something only if the interval was longer before.
        QVERIFY(interval > 2);
        f.feed(QStringLiteral("A_STS11,1,2,,3"));
        // Unlike in an alarm, the key 11 stays one field here. The empty field between 2 and 3
        // keeps its place.
        QCOMPARE(f.monitor.sts, QList<QStringList>{fieldList({"11", "1", "2", "", "3"})});
        QVERIFY(f.console.data.Flags.refreshAnswered);
        QCOMPARE(f.console.monitorBar.run().timerInterval(2), 2);
        QVERIFY(f.results.isEmpty());
    }

    void portStatusTooManyFields()
    {
        Fixture f;
        // 11 and fifty times 1 make 51 fields. The refused line also does not count as an answer
        // to the refresh.
        f.feed("A_STS11" + QString(",1").repeated(50));
        QVERIFY(f.monitor.sts.isEmpty());
        QVERIFY(!f.console.data.Flags.refreshAnswered);
    }

    // Without a monitor the refresh still goes on.
    void portStatusWithoutMonitor()
    {
        Fixture f;
        // Undoes the attachment made by the fixture.
        f.console.monitor.clear();
        f.feed(QStringLiteral("A_STS11,1"));
        QVERIFY(f.console.data.Flags.refreshAnswered);
    }

    void simStatisticsAndCells()
    {
        Fixture f;
        f.feed(QStringLiteral("A_STR111,5,6"));
        f.feed(QStringLiteral("A_CLM11,1,2"));
        f.feed(QStringLiteral("A_CLN11,3"));
        // SIM statistics go to the monitor, whereas both kinds of cell lines go to the live
        // updates. None of the three counts as the answer the refresh waits for.
        QCOMPARE(f.monitor.str, QList<QStringList>{fieldList({"111", "5", "6"})});
        QCOMPARE(f.live.updates, QList<Update>({{"CLM", fieldList({"11", "1", "2"})},
                                                {"CLN", fieldList({"11", "3"})}}));
        QVERIFY(!f.console.data.Flags.refreshAnswered);
    }

    void snapshot_data()
    {
        QTest::addColumn<QString>("states");
        QString full;
        // 62 states are 32 ports plus 30 channels. The letters run through the alphabet, so
        // neighbouring positions differ and a shift by one would be noticed.
        for (int i = 0; i < 62; ++i) {
            full += QChar(u'A' + i % 26);
        }
        QTest::newRow("62 states") << full;
        // The three extra states must be ignored and bring no further updates.
        QTest::newRow("more than 62") << full + "XYZ";
        QTest::newRow("short") << QStringLiteral("12");
        QTest::newRow("none") << QString();
    }

    // Port states in port-key order, then B-channels 1 to 30.
    void snapshot()
    {
        QFETCH(QString, states);
        Fixture f;
        f.feed("A_MON" + states);
        QList<Update> expected;
        for (int i = 0; i < 32; ++i) {
            // Four ports per board: i = 5 gives 5 / 4 + 1 = 2 and 5 % 4 + 1 = 2, so key 22. The
            // last, i = 31, gives 84.
            const QString key = QString::number(i / 4 + 1) + QString::number(i % 4 + 1);
            // mid returns an empty string past the end of the text. A short snapshot therefore
            // still expects the full set of updates, with empty states at the end.
            expected.append({"PRT", {key, states.mid(i, 1), "", "", "", "", ""}});
        }
        for (int channel = 1; channel <= 30; ++channel) {
            // Channel 1 takes index 32, the first one after the ports, and channel 30 takes index
            // 61.
            expected.append(
                {"BCH",
                 {QString::number(channel), states.mid(31 + channel, 1), "", "", "", "", ""}});
        }
        QCOMPARE(f.monitor.status, expected);
        // Fixed keys at both ends of the port range check the order without relying on the formula
        // above.
        QCOMPARE(f.monitor.status.first().second.first(), QStringLiteral("11"));
        QCOMPARE(f.monitor.status.at(31).second.first(), QStringLiteral("84"));
    }

    void resultLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<bool>>("raised");
        QTest::addColumn<bool>("refreshAnswered");
        // OK must be the whole line, while for ERROR the beginning is enough, except that ERROR#
        // is no result. An error also counts as an answer to the refresh; an OK does not.
        QTest::newRow("OK") << "OK" << QList<bool>{true} << false;
        QTest::newRow("ERROR") << "ERROR" << QList<bool>{false} << true;
        QTest::newRow("ERROR: busy") << "ERROR: busy" << QList<bool>{false} << true;
        QTest::newRow("ERRORS") << "ERRORS" << QList<bool>{false} << true;
        QTest::newRow("ERROR# is a marker") << "ERROR#" << QList<bool>{} << false;
        QTest::newRow("OK with a blank") << "OK " << QList<bool>{} << false;
        QTest::newRow("blank before OK") << " OK" << QList<bool>{} << false;
        QTest::newRow("lower-case ok") << "ok" << QList<bool>{} << false;
        QTest::newRow("OKAY") << "OKAY" << QList<bool>{} << false;
        QTest::newRow("ERROR further in") << "xERROR" << QList<bool>{} << false;
    }

    void resultLines()
    {
        QFETCH(QString, line);
        QFETCH(QList<bool>, raised);
        QFETCH(bool, refreshAnswered);
        Fixture f;
        const int interval = f.startRefresh();
        f.feed(line);
        QCOMPARE(f.raised(), raised);
        QCOMPARE(f.console.data.Flags.refreshAnswered, refreshAnswered);
        // The timer is hurried exactly when the refresh counts as answered; otherwise it keeps the
        // interval it started with.
        QCOMPARE(f.console.monitorBar.run().timerInterval(2), refreshAnswered ? 2 : interval);
        QVERIFY(f.live.updates.isEmpty());
    }

    // The gateway's results carry no reference to a command: one that no write
    // waits for is taken as it comes.
    void strayResultStillRaises()
    {
        Fixture f;
        // Makes sure the precondition holds: no write is running that could be waiting for these
        // results.
        QVERIFY(!f.console.strip.run().writeJobActive());
        f.feed(QStringLiteral("OK"));
        f.feed(QStringLiteral("ERROR"));
        QCOMPARE(f.raised(), QList<bool>({true, false}));
    }

    void statusLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("update");
        for (const char *word : {"B_OK", "P_OK", "B_ER", "P_ER"}) {
            // The word serves as both the row name and the fed line.
            QTest::newRow(word) << QString::fromLatin1(word) << true;
        }
        QTest::newRow("not the whole line") << "B_OK " << false;
        QTest::newRow("lower-case") << "b_ok" << false;
    }

    // Status lines make an update that shows nothing.
    void statusLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, update);
        Fixture f;
        f.feed(line);
        const QList<Update> expected =
            update ? QList<Update>{{"STATUS", fieldList({line})}} : QList<Update>{};
        QCOMPARE(f.live.updates, expected);
        // B_OK and P_OK contain OK, and still none of these lines may count as a result of a
        // write.
        QVERIFY(f.results.isEmpty());
        QVERIFY(f.monitor.status.isEmpty());
    }

    // No window ever sees the end marker.
    void windowsNeverSeeTheEndMarker()
    {
        Fixture f;
        // One line for each route to a window. The A_CLN line even carries the marker as a field
        // of its own, which must not be passed on either.
        for (const char *line : {"I_ALR111,22", "I_ALR111,40", "A_STS11", "A_STR111", "A_CLM11",
                                 "A_CLN11,<end>", "B_OK", "A_MON"}) {
            f.feed(QString::fromLatin1(line));
        }
        QList<QStringList> seen = f.monitor.sts + f.monitor.str;
        for (const Update &update : f.live.updates + f.monitor.status) {
            seen.append(update.second);
        }
        // The count shows that the loop below has something to check: A_MON gives 62 lists,
        // I_ALR111,40 gives two, and the other six lines give one each.
        QCOMPARE(seen.size(), 70);
        for (const QStringList &fields : seen) {
            QVERIFY2(!fields.contains(QStringLiteral("<end>")), qPrintable(fields.join(u',')));
        }
    }

    // Without windows these lines change only the data record and the flags.
    void withoutWindows()
    {
        Fixture f;
        f.console.liveUpdate.clear();
        f.console.monitor.clear();
        for (const char *line :
             {"I_ALR111,22", "I_ALR111,40", "A_STR1", "A_CLM1", "A_MON123", "B_OK", "ERROR"}) {
            f.feed(QString::fromLatin1(line));
        }
        // The first alarm stores its status with no window attached, and the later alarm with code
        // 40 leaves it as it is.
        QCOMPARE(f.console.data.Gateway.sim(1, 1, 1).RegStatus, QStringLiteral("REGISTERATION"));
        // The single result comes from ERROR; B_OK raises none.
        QCOMPARE(f.raised(), QList<bool>{false});
    }
};

// These tests need no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TstLiveStateAnswers)
#include "tst_livestateanswers.moc"
