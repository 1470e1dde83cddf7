/*
 * Downloads call records from an emulated gateway into a database file and checks the lines
 * exchanged, the rows stored and the progress texts. A download asks all sixteen controllers for
 * their counts, then requests records one at a time: each is stored, acknowledged with C_CDR and
 * counted once the gateway's OK# line confirms it. Most cases break that chain at some point,
 * through a lost confirmation, a dead link, a locked file or a full disk, and check that no record
 * is lost or stored twice. Others feed lines straight to the parser or step timers by hand,
 * without a link.
 */
#include "EmulatedCallRecords.h"
#include "EmulatorLink.h"
#include "OtherReaders.h"
#include "PumpRig.h"
#include "RecordingCallsView.h"
#include "TestPaths.h"
#include "cdr/CallsDatabase.h"
#include "cdr/CdrDownloader.h"
#include "link/AnswerParser.h"
#include "link/StripJob.h"
#include "model/SerialFileName.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <limits>
#include <memory>

#include <sys/resource.h>

namespace {

// In milliseconds; the ceiling for a whole download, after which a test fails instead of hanging.
constexpr int DownloadTimeOut = 30000;

// The real console against the emulated gateway's call-record store, with a calls view that
// forwards the download's handlers as the calls page does.
struct DownloadRig : PumpRig
{
    DownloadRig()
    {
        QObject::connect(&console.cdrBar.run(), &CoolProgressRun::textChanged,
                         [this](const QString &text) { texts.append(text); });
    }

    CdrDownloader &download() { return console.cdrDownload; }
    // Counts whole lines that match exactly, so it tells how often one particular acknowledgement
    // went out; receivedLike() gathers by prefix and keeps the order of arrival.
    int received(const QString &line) const { return int(gateway.receivedLines().count(line)); }
    QStringList receivedLike(const QString &start) const
    {
        QStringList lines;
        for (const QString &line : gateway.receivedLines()) {
            if (line.startsWith(start))
                lines.append(line);
        }
        return lines;
    }

    EmulatedCallRecords records{gateway};
    RecordingCallsView view{console};
    QStringList texts;
};

// The Dialed_CLI column of every row, which the emulator fills with "0551234" and the id.
QStringList dialledIn(const QString &path)
{
    QStringList dialled;
    // A file that cannot be opened or read adds a word no row contains, so the comparison fails
    // visibly instead of passing for an empty database.
    CallsDatabase db;
    if (!db.open(path) || !db.readAll([&](const QStringList &row) { dialled.append(row[5]); }))
        dialled.append(QStringLiteral("unreadable"));
    return dialled;
}

// The rows expected for these ids, in storing order: {1, 10} gives 05512341 and 055123410.
QStringList dialledOf(std::initializer_list<int> ids)
{
    QStringList dialled;
    for (int id : ids)
        dialled.append(QStringLiteral("0551234") + QString::number(id));
    return dialled;
}

// Room for few more records in the database at path, while it lives: the console's connection
// gets a page limit at the file's size, or every file of the process a size limit a little above
// it.
class DiskFull
{
public:
    DiskFull(bool pageLimit, const QString &path) : pageLimit(pageLimit)
    {
        if (pageLimit) {
            // SQLite's max_page_count belongs to a connection and is not kept in the file, so it
            // has to be set through the console's own connection. Setting it to the present page
            // count means that the file can take rows only where its pages still have space.
            QSqlQuery pages(consoleConnection());
            held =
                pages.exec(QStringLiteral("PRAGMA page_count")) && pages.next() &&
                QSqlQuery(consoleConnection())
                    .exec(QStringLiteral("PRAGMA max_page_count = ") + pages.value(0).toString());
            return;
        }
        // By default a write beyond the file size limit kills the process with SIGXFSZ. Ignored,
        // the signal leaves the write to fail with an error, which is what SQLite has to report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        held = getrlimit(RLIMIT_FSIZE, &saved) == 0;
        limit = saved;
        // Only the soft limit is lowered. The hard one stays as it was, so that the destructor may
        // raise the soft limit again without privileges. A database of 12288 bytes gets a limit of
        // 12288 + 8192 = 20480.
        limit.rlim_cur = rlim_t(QFileInfo(path).size() + GrowthLeft);
        held = held && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~DiskFull()
    {
        // Undoes whichever limit was set. The console may have closed its connection in the
        // meantime, and the page limit went with it, so there is then nothing to undo.
        if (!pageLimit)
            setrlimit(RLIMIT_FSIZE, &saved);
        else if (QSqlDatabase db = consoleConnection(); db.isOpen())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    }
    // A copy would lift the limit when it dies, while the first object still claims to hold it.
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;
    bool inForce() const { return held; }

private:
    // The console's own connection to its database, the one open connection of this process.
    static QSqlDatabase consoleConnection()
    {
        for (const QString &name : QSqlDatabase::connectionNames()) {
            // The false keeps Qt from opening a closed connection merely because it was looked up,
            // which would make every name seem open.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen())
                return db;
        }
        return QSqlDatabase();
    }

    // Room for the journal of a record and a few more pages of the database.
    static constexpr qint64 GrowthLeft = 2 * 4096;
    bool pageLimit;
    bool held = false;
    rlimit saved{};
};

// "C_CDR" key ",2," id for the ids first to last.
QStringList acknowledgementsOf(const QString &key, int first, int last)
{
    QStringList lines;
    for (int id = first; id <= last; ++id)
        lines.append(QStringLiteral("C_CDR") + key + QStringLiteral(",2,") + QString::number(id));
    return lines;
}

// The keys run through the first digits 1 to 8, each with 1 and 3 as second digit. The place in
// this list is also the slot number the tests use: 11 is slot 0, 23 is slot 3 and 31 is slot 4.
// The texts show the first digit as PORT, and a second digit of 1 or 3 as MCU 1 or 2.
const QStringList CountRequests{"R_CDR11,2", "R_CDR13,2", "R_CDR21,2", "R_CDR23,2",
                                "R_CDR31,2", "R_CDR33,2", "R_CDR41,2", "R_CDR43,2",
                                "R_CDR51,2", "R_CDR53,2", "R_CDR61,2", "R_CDR63,2",
                                "R_CDR71,2", "R_CDR73,2", "R_CDR81,2", "R_CDR83,2"};

} // namespace

class TstCdrDownload : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The folder is renewed before the console is built, so that no database of an earlier
        // test lies where this one stores its records.
        freshProgramFolder();
        rig = std::make_unique<DownloadRig>();
    }
    // Qt Test calls this after a failed test too, so a broken link or a running download does not
    // reach the next one.
    void cleanup() { rig.reset(); }

    void threeRecordsOfOneController_data();
    void threeRecordsOfOneController();
    void recordsGoToTheGatewaysDatabase();
    void sampleCallsDownloadWhole();
    void noRecordEndsTheController();
    void confirmationAnomalies_data();
    void confirmationAnomalies();
    void unconfirmedRecordIsStoredOnceLater_data();
    void unconfirmedRecordIsStoredOnceLater();
    void slowGatewayKeepsEveryRecord_data();
    void slowGatewayKeepsEveryRecord();
    void gatewayFallsSilentMidDownload_data();
    void gatewayFallsSilentMidDownload();
    void storeFailureEndsTheDownload_data();
    void storeFailureEndsTheDownload();
    void fullDiskRecordIsNeverAcknowledged_data();
    void fullDiskRecordIsNeverAcknowledged();
    void automaticCopyHoldsEveryRowWhileOthersReadTheFile();
    void aWriteJobHoldsTheBarThroughTheAutomaticExport();
    void hugeCountsGiveASaneTotal();
    void stopEndsTheDownload();
    void aPhaseEndsHurriedAfterItsLastStep();
    void linesOutsideADownloadChangeNothing();
    void badLinesDuringADownload_data();
    void badLinesDuringADownload();
    void scheduleCountsDownWhileLinked();
    void scheduleOff_data();
    void scheduleOff();
    void recordBatch_data();
    void recordBatch();

private:
    // This name hides QObject::connect inside the class, which is why signal connections here are
    // written with the class name in full. With pty the link runs over a pseudo terminal, opened
    // by the emulator before the console is given its path.
    bool connect(bool pty)
    {
        if (!pty)
            return rig->connectLink();
        if (!rig->gateway.openPty())
            return false;
        rig->console.link.InitCOM(rig->gateway.ptyPath());
        rig->console.link.FillBuffer();
        return QTest::qWaitFor([this] { return rig->console.link.isConnected(); });
    }
    // The event loop runs on without the pauses of qWaitFor, so the bar's hurried ticks come at
    // their pace.
    bool downloadEnds()
    {
        // The poll ends the loop within about a millisecond of the download's end, and the single
        // shot ends it in any case. The result is therefore asked for again afterwards: false
        // means that the time ran out.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!rig->download().CdrBusy())
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(DownloadTimeOut, &loop, &QEventLoop::quit);
        loop.exec();
        return !rig->download().CdrBusy();
    }
    // The file that records go to as long as no database path for a gateway has been set.
    QString noEsnDatabase() const { return SerialFileName::CDRDatabasePath(QString()); }
    // Gateway 12345 with the record limit at 3 and the automatic export in form format into
    // folder.
    void useRecordLimit(const QString &folder, const QString &format)
    {
        // The number and the path are set together, as changing the one here does not change the
        // other. Format "0" makes the export a .db copy and "1" a .csv file, as the two tests
        // using it expect.
        rig->console.data.Gateway.ESN = QStringLiteral("12345");
        rig->console.data.CDRDatabasePath =
            SerialFileName::CDRDatabasePath(QStringLiteral("12345"));
        CdrConfig &config = rig->console.data.Cdr;
        config.Mode = QStringLiteral("0");
        config.Max = QStringLiteral("3");
        config.Format = format;
        config.Path = folder;
        // The temporary QFile closes at once and leaves an empty file behind. The tests look for
        // exports by name pattern, so it is not counted among them.
        QFile(QDir(folder).filePath(QStringLiteral("keep.txt"))).open(QIODevice::WriteOnly);
    }
    // The link up again to the emulator's TCP port.
    bool reconnect()
    {
        rig->console.link.InitNET(QStringLiteral("127.0.0.1"),
                                  QString::number(rig->gateway.serverPort()));
        rig->console.link.FillBuffer();
        // isConnected() must have turned false before this is called, or the wait would be
        // satisfied by the old link.
        return QTest::qWaitFor([this] { return rig->console.link.isConnected(); });
    }

    std::unique_ptr<DownloadRig> rig;
};

void TstCdrDownload::threeRecordsOfOneController_data()
{
    QTest::addColumn<bool>("pty");
    QTest::newRow("tcp") << false;
    QTest::newRow("pty") << true;
}

void TstCdrDownload::threeRecordsOfOneController()
{
    QFETCH(bool, pty);
    QVERIFY(connect(pty));
    rig->records.addRecords(QStringLiteral("31"), 3);
    rig->download().StartCDRDownload();
    QVERIFY(rig->download().CdrBusy());
    QVERIFY(downloadEnds());

    const QStringList lines = rig->gateway.receivedLines();
    // All sixteen counts are asked for before the first record. After that requests and
    // acknowledgements strictly alternate, so the next record is requested only when the one
    // before has been dealt with.
    QCOMPARE(lines.mid(0, 16), CountRequests);
    QCOMPARE(lines.mid(16), (QStringList{"R_CDR31,1", "C_CDR31,2,1", "R_CDR31,1", "C_CDR31,2,2",
                                         "R_CDR31,1", "C_CDR31,2,3"}));
    QCOMPARE(rig->download().CdrTotal(), 3);
    QCOMPARE(rig->download().CdrDone(), 3);
    QCOMPARE(rig->download().CdrPercent(), 100);
    // The start ends any download before it: "Done ...", then the count requests.
    QCOMPARE(rig->texts.first(), QStringLiteral("Done ..."));
    QCOMPARE(rig->texts.at(1), QStringLiteral("CDR Count  PORT: 1 MCU: 1"));
    QCOMPARE(rig->texts.at(2), QStringLiteral("CDR Count  PORT: 1 MCU: 2"));
    QCOMPARE(rig->texts.at(16), QStringLiteral("CDR Count  PORT: 8 MCU: 2"));
    // Percentages are cut, not rounded: 1 of 3 gives 33 and 2 of 3 gives 66. The third
    // confirmation ends the download, so "Done ..." follows where 100% might be expected.
    QCOMPARE(rig->texts.mid(17), (QStringList{" 33%   PORT: 3 MCU: 1", " 66%   PORT: 3 MCU: 1",
                                              "Done ...", "Auto downloading is disable"}));
    QCOMPARE(dialledIn(noEsnDatabase()), dialledOf({1, 2, 3}));
    QCOMPARE(rig->view.stored.size(), 3);
    QCOMPARE(rig->records.recordCount(QStringLiteral("31")), 0);
    QVERIFY(rig->prompter.boxes.isEmpty());
}

void TstCdrDownload::recordsGoToTheGatewaysDatabase()
{
    QVERIFY(connect(false));
    rig->console.data.CDRDatabasePath = SerialFileName::CDRDatabasePath(QStringLiteral("12345"));
    rig->records.addRecords(QStringLiteral("83"), 1);
    rig->download().StartCDRDownload();
    QVERIFY(downloadEnds());
    QCOMPARE(QFileInfo(rig->console.data.CDRDatabasePath).fileName(),
             QStringLiteral("CDR12345.db"));
    QCOMPARE(dialledIn(rig->console.data.CDRDatabasePath), dialledOf({1}));
    QVERIFY(!QFile::exists(noEsnDatabase()));
    // Key 83 stands for ports 31 and 32, so the row handed to the view begins with the decoded
    // port and not with the key.
    QVERIFY(rig->view.stored.first().startsWith(QStringLiteral("31,1,IN,Voice,S1,05512341,")));
}

// The calls the stand-in gateway serves: every one is stored, on its controller's ports, with
// its times and a duration.
void TstCdrDownload::sampleCallsDownloadWhole()
{
    QVERIFY(connect(false));
    rig->records.addSampleRecords(20, QDateTime(QDate(2026, 12, 19), QTime(9, 0), Qt::UTC));
    rig->download().StartCDRDownload();
    QVERIFY(downloadEnds());
    QCOMPARE(rig->download().CdrDone(), 16 * 20);
    // The calls lie before nine in the morning of the 19th and may reach back into the evening of
    // the 18th, hence two dates, each with its own weekday.
    const QRegularExpression stamp(QStringLiteral("^26-12-(18|19) \\d\\d:\\d\\d:\\d\\d (Fr|Sa)$"));
    for (const QString &line : rig->view.stored) {
        // The columns are those of the decoded record: 0 the port, 1 the sim, 7 to 9 the stamps,
        // 10 the duration, where a plain 0 would mean none, and 13 the signal level.
        const QStringList f = line.split(u',');
        QVERIFY2(f[0].toInt() >= 1 && f[0].toInt() <= 32 && f[1].toInt() >= 1 &&
                     f[1].toInt() <= 4 && f[10] != u"0" && f[13].endsWith(u"db"),
                 qPrintable(line));
        for (int time : {7, 8, 9})
            QVERIFY2(stamp.match(f[time]).hasMatch(), qPrintable(line));
    }
    QCOMPARE(rig->view.stored.size(), 16 * 20);
}

void TstCdrDownload::noRecordEndsTheController()
{
    QVERIFY(connect(false));
    // Flags of 255 make this an answer without a record. The count still includes it, so three
    // requests are queued although the two real records behind it are not reached.
    rig->records.addRecord(QStringLiteral("11"), {"5", "255", QString()});
    rig->records.addRecords(QStringLiteral("11"), 2, 6);
    rig->download().StartCDRDownload();
    QVERIFY(downloadEnds());
    // The requests already queued for the phase go out; no later phase asks again.
    QCOMPARE(rig->receivedLike(QStringLiteral("R_CDR11,1")).size(), 3);
    QVERIFY(rig->receivedLike(QStringLiteral("C_CDR")).isEmpty());
    // Remaining at -1 takes the slot out of the download. The id is noted all the same, since the
    // decoder fills it in even when it reports no record.
    QCOMPARE(rig->download().slot(0).Remaining, -1);
    QCOMPARE(rig->download().slot(0).RecordId, QStringLiteral("5"));
    QVERIFY(!QFile::exists(noEsnDatabase()) || dialledIn(noEsnDatabase()).isEmpty());
}

// A doubled confirmation stores once; one in mid-line confirms nothing, and the records the
// gateway dropped all the same stay stored.
void TstCdrDownload::confirmationAnomalies_data()
{
    QTest::addColumn<EmulatedCallRecords::Confirm>("confirm");
    // What the download counts and shows to the view is kept apart from the rows in the file,
    // because a record is written before its confirmation and counted after it.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("kept");
    QTest::newRow("twice") << EmulatedCallRecords::Confirm::Twice << 2 << 2;
    QTest::newRow("mid-line") << EmulatedCallRecords::Confirm::MidLine << 0 << 2;
}

void TstCdrDownload::confirmationAnomalies()
{
    QFETCH(EmulatedCallRecords::Confirm, confirm);
    QFETCH(int, stored);
    QFETCH(int, kept);
    QVERIFY(connect(false));
    rig->records.setConfirm(confirm);
    rig->records.addRecords(QStringLiteral("21"), 2);
    rig->download().StartCDRDownload();
    // With no confirmation recognised the count cannot tell when to stop, so the gateway's empty
    // store serves as the signal and the test ends the download itself.
    if (stored == 0) {
        // The gateway dropped both records on their acknowledgements; the console has both.
        QTRY_COMPARE_WITH_TIMEOUT(rig->records.recordCount(QStringLiteral("21")), 0,
                                  DownloadTimeOut);
        rig->download().stopDownload();
    }
    QVERIFY(downloadEnds());
    QCOMPARE(rig->download().CdrDone(), stored);
    QCOMPARE(rig->view.stored.size(), stored);
    // The file is looked for first, so that a download which stored nothing counts as 0 rows and
    // not as an unreadable database.
    QCOMPARE(QFile::exists(noEsnDatabase()) ? dialledIn(noEsnDatabase()).size() : 0, kept);
}

void TstCdrDownload::unconfirmedRecordIsStoredOnceLater_data()
{
    QTest::addColumn<EmulatedCallRecords::Confirm>("confirm");
    QTest::addColumn<QString>("then"); // "stop", "reconnect", "restart" or "wait"
    QTest::addColumn<bool>("pty");
    // Two where the gateway kept record 1 and sends it again, one where it had dropped it and only
    // the confirmation went missing.
    QTest::addColumn<int>("acknowledged"); // how often record 1 is acknowledged in all
    QTest::newRow("refused, sent again")
        << EmulatedCallRecords::Confirm::Refuse << "stop" << true << 2;
    QTest::newRow("link closed after the acknowledgement")
        << EmulatedCallRecords::Confirm::HangUp << "reconnect" << false << 2;
    QTest::newRow("console restarted")
        << EmulatedCallRecords::Confirm::Refuse << "restart" << false << 2;
    QTest::newRow("dropped, its confirmation lost")
        << EmulatedCallRecords::Confirm::Lost << "wait" << false << 1;
}

// The record is stored before it is acknowledged and stays stored whatever becomes of its
// confirmation; when the gateway kept it and sends it again, it is acknowledged again and
// stored once.
void TstCdrDownload::unconfirmedRecordIsStoredOnceLater()
{
    QFETCH(EmulatedCallRecords::Confirm, confirm);
    QFETCH(QString, then);
    QFETCH(bool, pty);
    QFETCH(int, acknowledged);
    const QString ack = QStringLiteral("C_CDR13,2,1");
    rig->records.addRecords(QStringLiteral("13"), 2);
    rig->records.setConfirm(confirm);
    // The first download, by a console of its own when the second stands for its restart.
    std::unique_ptr<Console> early;
    if (then == u"restart") {
        // Both consoles work in the same program folder, so the second finds the database the
        // first has left, as after a real restart. The gateway's list of lines spans both, which
        // lets the acknowledgements be added up.
        early = std::make_unique<Console>();
        QVERIFY(connectToEmulator(early->link, rig->gateway));
        early->cdrDownload.StartCDRDownload();
    } else {
        QVERIFY(connect(pty));
        rig->download().StartCDRDownload();
    }
    QTRY_VERIFY_WITH_TIMEOUT(rig->received(ack) > 0, DownloadTimeOut);
    // The acknowledgement has only just arrived and the row is already in the file: storing comes
    // before acknowledging. The other way round, a crash in between would lose the record.
    QCOMPARE(dialledIn(noEsnDatabase()), dialledOf({1}));
    // Set before anything is sent again, so that the repeated record and record 2 are confirmed
    // normally.
    rig->records.setConfirm(EmulatedCallRecords::Confirm::Normal);
    if (then == u"restart") {
        early.reset();
        QVERIFY(reconnect());
    } else if (then == u"reconnect") {
        // The drop must be noticed before the new link is made, as reconnect() waits only for
        // isConnected(). The view's handler then closes the old download.
        QTRY_VERIFY(!rig->console.link.isConnected());
        rig->view.CDRDownloadDone();
        QVERIFY(reconnect());
    } else if (then == u"stop") {
        rig->download().stopDownload();
    }
    // In the "wait" case the first download is still running and has to reach record 2 by itself;
    // starting anew would end it.
    if (then != u"wait")
        rig->download().StartCDRDownload();
    QVERIFY(downloadEnds());
    QCOMPARE(dialledIn(noEsnDatabase()), dialledOf({1, 2}));
    QCOMPARE(rig->received(ack), acknowledged);
    QCOMPARE(rig->records.recordCount(QStringLiteral("13")), 0);
    QVERIFY(rig->prompter.boxes.isEmpty());
}

// The gateway answers each record 900 ms after its request and confirms it later than the rest
// of the bar's step: every record it confirmed is stored once, and no request goes out while a
// record awaits its confirmation.
void TstCdrDownload::slowGatewayKeepsEveryRecord_data()
{
    QTest::addColumn<int>("confirmDelay");
    QTest::addColumn<bool>("pty");
    QTest::newRow("confirmed after 150 ms") << 150 << false;
    QTest::newRow("confirmed after 1500 ms") << 1500 << true;
}

void TstCdrDownload::slowGatewayKeepsEveryRecord()
{
    QFETCH(int, confirmDelay);
    QFETCH(bool, pty);
    QVERIFY(connect(pty));
    rig->records.addRecords(QStringLiteral("31"), 2);
    rig->records.addRecords(QStringLiteral("33"), 1, 10);
    // The first delay holds back the record, the second its confirmation, both in milliseconds.
    rig->records.setDelays(900, confirmDelay);
    rig->download().StartCDRDownload();
    QVERIFY(downloadEnds());
    // The prefix also catches the two count requests, which are skipped. The controllers take
    // turns: 31 has two records and 33 has one, so the order is 31, 33, 31, and the ids come as 1,
    // 10, 2.
    QCOMPARE(rig->receivedLike(QStringLiteral("R_CDR3")).mid(2),
             (QStringList{"R_CDR31,1", "R_CDR33,1", "R_CDR31,1"}));
    QCOMPARE(rig->receivedLike(QStringLiteral("C_CDR")),
             (QStringList{"C_CDR31,2,1", "C_CDR33,2,10", "C_CDR31,2,2"}));
    QCOMPARE(rig->download().CdrDone(), 3);
    QCOMPARE(dialledIn(noEsnDatabase()), dialledOf({1, 10, 2}));
    QCOMPARE(rig->records.recordCount(QStringLiteral("31")), 0);
    QCOMPARE(rig->records.recordCount(QStringLiteral("33")), 0);
    QVERIFY(rig->prompter.boxes.isEmpty());
}

void TstCdrDownload::gatewayFallsSilentMidDownload_data()
{
    QTest::addColumn<bool>("closeLink");
    QTest::newRow("stops answering") << false;
    QTest::newRow("closes the link") << true;
}

// The records stored before the gateway went quiet stay; the next download fetches the rest.
void TstCdrDownload::gatewayFallsSilentMidDownload()
{
    QFETCH(bool, closeLink);
    QVERIFY(connect(false));
    rig->records.addRecords(QStringLiteral("43"), 3);
    if (closeLink)
        rig->records.closeAfterConfirmations(1);
    else
        rig->records.stopAfter(1);
    rig->download().StartCDRDownload();
    // The view hears of a record when it is confirmed, so a size of 1 means that the first
    // exchange is complete and the silence falls on the second record.
    QTRY_COMPARE_WITH_TIMEOUT(rig->view.stored.size(), 1, DownloadTimeOut);
    if (closeLink) {
        QTRY_VERIFY(!rig->console.link.isConnected());
        rig->view.CDRDownloadDone();
        // The limit is lifted before reconnecting, or the new link could be closed again by the
        // next confirmation.
        rig->records.closeAfterConfirmations(-1);
        QVERIFY(reconnect());
    } else {
        // The download is stopped before the gateway may answer again. In the opposite order it
        // could still fetch record 2, and the check for record 1 alone would fail.
        rig->download().stopDownload();
        rig->records.stopAfter(-1);
    }
    QCOMPARE(dialledIn(noEsnDatabase()), dialledOf({1}));
    rig->download().StartCDRDownload();
    QVERIFY(downloadEnds());
    QCOMPARE(dialledIn(noEsnDatabase()), dialledOf({1, 2, 3}));
}

void TstCdrDownload::storeFailureEndsTheDownload_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("locked by another") << false;
    QTest::newRow("not a database") << true;
}

// The record is not acknowledged, nothing is counted, the download ends with one box, and the
// next download fetches the record.
void TstCdrDownload::storeFailureEndsTheDownload()
{
    QFETCH(bool, damaged);
    QVERIFY(connect(false));
    const QString path = noEsnDatabase();
    rig->records.addRecords(QStringLiteral("41"), 2);
    QFile file(path);
    if (damaged) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes do not begin with the header SQLite requires, so the first real access fails
        // with an error.
        file.write(QByteArray(2048, 'x'));
        file.close();
    }
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        other.setDatabaseName(path);
        // This succeeds even on the damaged file, because SQLite does not read a file until the
        // first statement.
        QVERIFY(other.open());
        QSqlQuery lock(other);
        if (!damaged) {
            QVERIFY(lock.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS x (a)")));
            // An exclusive transaction keeps every other connection from writing, the console's
            // included, until the COMMIT after the download.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        rig->download().StartCDRDownload();
        QVERIFY(downloadEnds());
        if (!damaged)
            QVERIFY(lock.exec(QStringLiteral("COMMIT")));
    }
    // The query and the connection object had to go out of scope first: Qt warns and leaves
    // queries unusable when a connection is removed while still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));

    QVERIFY(rig->receivedLike(QStringLiteral("C_CDR")).isEmpty());
    QCOMPARE(rig->download().CdrDone(), 0);
    QCOMPARE(rig->prompter.boxes.size(), 1);
    QVERIFY(rig->prompter.boxes[0].text.startsWith(
        QStringLiteral("Error: can't store the call record: ")));
    QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("Error"));
    QCOMPARE(rig->texts.mid(rig->texts.size() - 2),
             (QStringList{"Done ...", "Auto downloading is disable"}));

    // The lock is gone by now, but the damaged file would fail the next download as well, so it is
    // removed and a new one can be made.
    if (damaged)
        QVERIFY(QFile::remove(path));
    rig->download().StartCDRDownload();
    QVERIFY(downloadEnds());
    QCOMPARE(dialledIn(path), dialledOf({1, 2}));
    QCOMPARE(rig->prompter.boxes.size(), 1);
}

void TstCdrDownload::fullDiskRecordIsNeverAcknowledged_data()
{
    QTest::addColumn<bool>("pageLimit"); // else a limit on the size of files written
    QTest::newRow("database at its page limit") << true;
    QTest::newRow("files cannot grow") << false;
}

// Records the disk has no room for are not acknowledged: the gateway keeps them, the operator is
// told once, and with room again the next download stores each of them once.
void TstCdrDownload::fullDiskRecordIsNeverAcknowledged()
{
    QFETCH(bool, pageLimit);
    QVERIFY(connect(false));
    const QString key = QStringLiteral("51");
    constexpr int Records = 100; // more than the room left holds
    // One record is downloaded beforehand, so that there is a file whose size can be measured and
    // an open connection of the console to take the page limit. The rest follow with ids 2 to 100.
    rig->records.addRecords(key, 1);
    rig->download().StartCDRDownload();
    QVERIFY(downloadEnds());
    rig->records.addRecords(key, Records - 1, 2);
    {
        // The limit lasts as long as this block, so the later download has room again.
        const DiskFull full(pageLimit, noEsnDatabase());
        QVERIFY(full.inForce());
        rig->download().StartCDRDownload();
        QVERIFY(downloadEnds());
    }
    // Record 1 is included. If 40 rows fit, the acknowledgements must be exactly those of 1 to 40
    // and the gateway must still hold 60; a record acknowledged without being stored would upset
    // both.
    const int stored = int(dialledIn(noEsnDatabase()).size());
    QVERIFY2(stored < Records, qPrintable(QString::number(stored)));
    QCOMPARE(rig->receivedLike(QStringLiteral("C_CDR")), acknowledgementsOf(key, 1, stored));
    QCOMPARE(rig->records.recordCount(key), Records - stored);
    QCOMPARE(rig->prompter.boxes.size(), 1);
    const QString text = rig->prompter.boxes[0].text;
    // The fixed opening has 36 characters, so more than 40 requires a reason of at least five
    // characters behind it.
    QVERIFY2(text.startsWith(QStringLiteral("Error: can't store the call record: ")) &&
                 text.size() > 40,
             qPrintable(text));
    QCOMPARE(rig->prompter.boxes[0].title, QStringLiteral("Error"));

    rig->download().StartCDRDownload();
    QVERIFY(downloadEnds());
    // The list covers both downloads. The record that failed appears once, since its first attempt
    // ended before the acknowledgement.
    QCOMPARE(rig->receivedLike(QStringLiteral("C_CDR")), acknowledgementsOf(key, 1, Records));
    QCOMPARE(dialledIn(noEsnDatabase()).size(), Records);
    QCOMPARE(dialledIn(noEsnDatabase()).last(), dialledOf({Records}).first());
    QCOMPARE(rig->records.recordCount(key), 0);
    QCOMPARE(rig->prompter.boxes.size(), 1);
}

// Another connection and the sqlite3 tool have the file open while the record limit exports a
// copy: the copy holds every row, and only then is the database cleared.
void TstCdrDownload::automaticCopyHoldsEveryRowWhileOthersReadTheFile()
{
    QVERIFY(connect(false));
    const QTemporaryDir folder;
    useRecordLimit(folder.path(), QStringLiteral("0"));
    rig->records.addRecords(QStringLiteral("71"), 3);
    // The late confirmations stretch the download, leaving time to open the readers after the
    // first record and before the third sets off the export.
    rig->records.setDelays(0, 300);
    rig->download().StartCDRDownload();
    QTRY_COMPARE_WITH_TIMEOUT(rig->view.stored.size(), 1, DownloadTimeOut);
    // Opened only now because the file does not exist before the first record. The readers live to
    // the end of the test, so they hold the file open throughout the export.
    const OtherReaders readers(rig->console.data.CDRDatabasePath);
    QVERIFY(readers.reading());
    QVERIFY(downloadEnds());
    QCOMPARE(rig->view.cleared, 1);
    const QStringList copies = QDir(folder.path()).entryList({QStringLiteral("CDR_12345 (*).db")});
    QCOMPARE(copies.size(), 1);
    const QString copy = QDir(folder.path()).filePath(copies[0]);
    QCOMPARE(CallsDatabase::rowsIn(copy), 3);
    QCOMPARE(dialledIn(copy), dialledOf({1, 2, 3}));
    QVERIFY(!QFile::exists(rig->console.data.CDRDatabasePath));
}

// The export pauses and resumes the bar too; the write job's pause outlasts it, and no record
// request goes out until the job has ended.
void TstCdrDownload::aWriteJobHoldsTheBarThroughTheAutomaticExport()
{
    QVERIFY(connect(false));
    const QTemporaryDir folder;
    useRecordLimit(folder.path(), QStringLiteral("1"));
    rig->records.addRecords(QStringLiteral("31"), 5);
    rig->records.setDelays(0, 300);
    // The job starts as the gateway receives the third acknowledgement. The confirmation follows
    // 300 ms later and triggers the export, so the bar is already held when the export pauses and
    // resumes it.
    QObject::connect(&rig->gateway, &GatewayEmulator::lineReceived, [this](const QString &line) {
        if (line == u"C_CDR31,2,3")
            rig->strip().StartProgress(StripJob::Write, 1, StripJob::WriteCode, 60000);
    });
    rig->download().StartCDRDownload();
    QTRY_COMPARE_WITH_TIMEOUT(rig->view.cleared, 1, DownloadTimeOut);
    // The export is finished here. Resuming the bar while the job is active would send the request
    // for record 4 during the wait that follows.
    const int sent = int(rig->gateway.receivedLines().size());
    QTest::qWait(2500);
    QCOMPARE(rig->gateway.receivedLines().mid(sent), QStringList());
    QCOMPARE(rig->gateway.receivedLines().last(), QStringLiteral("C_CDR31,2,3"));
    QVERIFY(rig->strip().writeJobActive());
    rig->strip().EndProgress(StripJob::WriteTimer);
    QVERIFY(downloadEnds());
    QCOMPARE(rig->download().CdrDone(), 5);
    // The export cleared the first three rows, so the new file holds only the last two, while the
    // count of the download still runs to 5. Two rows stay below the limit of 3, hence a single
    // export.
    QCOMPARE(dialledIn(rig->console.data.CDRDatabasePath), dialledOf({4, 5}));
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("CDR_*.csv")}).size(), 1);
}

// Two counts beyond any 32-bit number: the total is the largest it can hold, the percentage 0.
void TstCdrDownload::hugeCountsGiveASaneTotal()
{
    AnswerParser &parser = rig->console.parser();
    // Comes before the lines, because count answers are ignored while no download runs.
    rig->download().StartCDRDownload();
    parser.AnalyzeCmd(QStringLiteral("A_CDR11,2,99999999999"), false);
    parser.AnalyzeCmd(QStringLiteral("A_CDR13,2,99999999999"), false);
    // Taken by hand in place of the bar's tick: this step adds up the counts. Two of them at the
    // limit of 2147483647 would overflow a 32-bit sum, so the sum is capped as well.
    rig->download().recordPhaseStep();
    QCOMPARE(rig->download().CdrTotal(), std::numeric_limits<qint32>::max());
    parser.AnalyzeCmd(
        EmulatedCallRecords::recordLine(QStringLiteral("11"), {"1", "137", "S1,05512341"}), false);
    parser.AnalyzeCmd(QStringLiteral("OK#11"), false);
    QCOMPARE(rig->download().CdrDone(), 1);
    // 1 * 100 / 2147483647 is 0 in whole numbers.
    QCOMPARE(rig->download().CdrPercent(), 0);
    QCOMPARE(dialledIn(noEsnDatabase()), dialledOf({1}));
}

void TstCdrDownload::stopEndsTheDownload()
{
    QVERIFY(connect(false));
    rig->download().StartCDRDownload();
    rig->download().stopDownload();
    QVERIFY(!rig->download().CdrBusy());
    QCOMPARE(rig->texts.mid(rig->texts.size() - 2),
             (QStringList{"Done ...", "Auto downloading is disable"}));
    // A count that arrives late is ignored: slot 4, the one of key 31, keeps its -1.
    rig->console.parser().AnalyzeCmd(QStringLiteral("A_CDR31,2,3"), false);
    QCOMPARE(rig->download().slot(4).Remaining, -1);
    QVERIFY(!rig->console.cdrBar.run().timerEnabled(3));
}

// Stepped tick by tick with the link down: the count phase's 16 steps come 6 ticks apart; once
// the last request has had its step the remaining ticks come hurried and the download ends.
void TstCdrDownload::aPhaseEndsHurriedAfterItsLastStep()
{
    CoolProgressRun &bar = rig->console.cdrBar.run();
    rig->download().StartCDRDownload();
    const int base = bar.timerInterval(3);
    // This makes 95 ticks, one short of 16 * 6, and the interval must still be the normal one. The
    // 96th tick is the one that switches to the hurried pace.
    for (int tick = 1; tick < 16 * 6; ++tick)
        bar.tick(3);
    QCOMPARE(bar.timerInterval(3), base);
    bar.tick(3);
    QCOMPARE(bar.timerInterval(3), 2);
    // No count was answered, so there are no records to ask for and the download must be over
    // within five more ticks.
    for (int tick = 0; tick < 5 && rig->download().CdrBusy(); ++tick)
        bar.tick(3);
    QVERIFY(!rig->download().CdrBusy());
}

void TstCdrDownload::linesOutsideADownloadChangeNothing()
{
    AnswerParser &parser = rig->console.parser();
    parser.AnalyzeCmd(QStringLiteral("A_CDR31,2,3"), false);
    parser.AnalyzeCmd(EmulatedCallRecords::recordLine(QStringLiteral("31"), {"1", "137", ""}),
                      false);
    parser.AnalyzeCmd(QStringLiteral("OK#31"), false);
    // -1 and 0 are what an untouched slot holds; the count, the record and the confirmation must
    // each leave them alone.
    QCOMPARE(rig->download().slot(4).Remaining, -1);
    QCOMPARE(rig->download().slot(4).State, 0);
    QVERIFY(rig->download().slot(4).RecordId.isEmpty());
    QVERIFY(!QFile::exists(noEsnDatabase()));
}

void TstCdrDownload::badLinesDuringADownload_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("slot");      // the slot the line may change, -1 none
    QTest::addColumn<int>("remaining"); // its Remaining afterwards
    QTest::newRow("key 00") << "A_CDR00,2,5" << -1 << -1;
    QTest::newRow("key 92") << "A_CDR92,2,5" << -1 << -1;
    QTest::newRow("key 1x") << "A_CDR1x,2,5" << -1 << -1;
    QTest::newRow("key 12") << "A_CDR12,2,5" << -1 << -1;
    // A count is taken as it reads, negative ones included, and text or a missing count becomes 0.
    // A key must name one of the sixteen controllers, or the whole line is dropped.
    QTest::newRow("count -5") << "A_CDR11,2,-5" << 0 << -5;
    QTest::newRow("count abc") << "A_CDR11,2,abc" << 0 << 0;
    QTest::newRow("count missing") << "A_CDR11,2" << 0 << 0;
    QTest::newRow("no fields") << "A_CDR" << -1 << -1;
    QTest::newRow("other kind") << "A_CDR11,7,5" << -1 << -1;
    // The slot is waiting for a count, not for a record, so the answer is neither stored nor
    // acknowledged.
    QTest::newRow("record not awaited") << "A_CDR11,1,5,137,a,b,c" << 0 << -1;
    QTest::newRow("ok without commit") << "OK#11" << -1 << -1;
    QTest::newRow("ok no key") << "OK#" << -1 << -1;
    // A missing count would set Remaining to 0, so the -1 shows that the overlong line is thrown
    // away whole.
    QTest::newRow("too many fields") << "A_CDR11,2," + QString(60, u',') << -1 << -1;
}

void TstCdrDownload::badLinesDuringADownload()
{
    QFETCH(QString, line);
    QFETCH(int, slot);
    QFETCH(int, remaining);
    rig->download().StartCDRDownload();
    rig->console.parser().AnalyzeCmd(line, false);
    // All slots are looked at, since a badly read key could just as well change a neighbour.
    for (int i = 0; i < CdrDownloader::SlotCount; ++i) {
        QCOMPARE(rig->download().slot(i).Remaining, i == slot ? remaining : -1);
        QCOMPARE(rig->download().slot(i).State, 0);
    }
    QVERIFY(!QFile::exists(noEsnDatabase()));
    QCOMPARE(rig->download().CdrDone(), 0);
}

void TstCdrDownload::scheduleCountsDownWhileLinked()
{
    rig->console.data.Cdr.DownLimit = QStringLiteral("5");
    rig->download().RestartCDRTimer();
    QCOMPARE(rig->texts.last(), QStringLiteral("Next check will start in 5 min"));
    QVERIFY(rig->download().scheduleEnabled());
    QCOMPARE(rig->download().scheduleInterval(), 60000);
    // The link is down, so the minute does not count and the full five are still to come.
    rig->download().scheduleTick();
    QCOMPARE(rig->console.data.Cdr.Minutes, 0);

    QVERIFY(connect(false));
    rig->recordSends();
    // Four linked minutes bring the text from 4 down to 1 without sending a line. The fifth
    // reaches 0 and starts the download, which switches the schedule off and sets the minutes back
    // until it is done.
    for (int left = 4; left >= 1; --left) {
        rig->download().scheduleTick();
        QCOMPARE(rig->texts.last(), QStringLiteral("Next check will start in %1 min").arg(left));
        QVERIFY(!rig->download().CdrBusy());
    }
    QVERIFY(rig->sent.lines.isEmpty());
    rig->download().scheduleTick();
    QVERIFY(rig->texts.contains(QStringLiteral("Next check will start in 0 min")));
    QVERIFY(rig->download().CdrBusy());
    QCOMPARE(rig->console.data.Cdr.Minutes, 0);
    QVERIFY(!rig->download().scheduleEnabled());
    QVERIFY(downloadEnds());
    // The gateway has no records, so only the count phase leaves a trace, and the end of the
    // download starts the schedule again at 5.
    QCOMPARE(rig->gateway.receivedLines(), CountRequests);
    QCOMPARE(rig->texts.last(), QStringLiteral("Next check will start in 5 min"));
    QVERIFY(rig->download().scheduleEnabled());
}

void TstCdrDownload::scheduleOff_data()
{
    QTest::addColumn<QString>("limit");
    // Anything that does not give a number of minutes above 0 turns the schedule off, and the
    // interval drops to 0 with it.
    QTest::newRow("0") << "0";
    QTest::newRow("abc") << "abc";
    QTest::newRow("empty") << "";
}

void TstCdrDownload::scheduleOff()
{
    QFETCH(QString, limit);
    rig->console.data.Cdr.DownLimit = limit;
    rig->download().RestartCDRTimer();
    QCOMPARE(rig->texts.last(), QStringLiteral("Auto downloading is disable"));
    QVERIFY(!rig->download().scheduleEnabled());
    QCOMPARE(rig->download().scheduleInterval(), 0);
}

void TstCdrDownload::recordBatch_data()
{
    QTest::addColumn<QList<int>>("remaining"); // per slot, the rest -1
    QTest::addColumn<int>("reserve");
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<int>("size");
    // The total adds up what is left in all slots, while the batch is capped: sixteen times 10
    // gives a total of 160 but 64 requests. The reserve is taken off every slot first, so 3 and 1
    // with a reserve of 1 leave 2 and 0.
    QTest::addColumn<int>("total");

    QTest::newRow("3 and 1") << QList<int>{3, 1} << 0
                             << QStringList{"R_CDR11,1", "R_CDR13,1", "R_CDR11,1", "R_CDR11,1"} << 4
                             << 4;
    QTest::newRow("reserve") << QList<int>{3, 1} << 1 << QStringList{"R_CDR11,1", "R_CDR11,1"} << 2
                             << 2;
    QTest::newRow("16 x 10") << QList<int>(16, 10) << 0 << QStringList{"R_CDR11,1", "R_CDR13,1"}
                             << 64 << 160;
    QTest::newRow("one with many")
        << QList<int>{-1, -1, -1, 1000} << 0 << QStringList{"R_CDR23,1", "R_CDR23,1"} << 51 << 1000;
    // A slot at 0 and one at -1 add neither requests nor records.
    QTest::newRow("nothing left") << QList<int>{0, -1, 0} << 0 << QStringList{} << 0 << 0;
}

void TstCdrDownload::recordBatch()
{
    QFETCH(QList<int>, remaining);
    QFETCH(int, reserve);
    QFETCH(QStringList, start);
    QFETCH(int, size);
    QFETCH(int, total);
    CdrDownloader::Slots buffers;
    for (int i = 0; i < remaining.size(); ++i)
        buffers[i].Remaining = remaining[i];
    qint32 counted = 0;
    const QList<CdrDownloader::Entry> batch =
        CdrDownloader::buildRecordBatch(buffers, reserve, true, counted);
    QCOMPARE(batch.size(), size);
    QCOMPARE(counted, total);
    for (int i = 0; i < start.size(); ++i)
        QCOMPARE(batch[i].first, start[i]);
    // Only the first row has four entries. Its second is for key 13, so the label must say MCU 2.
    if (size == 4)
        QCOMPARE(batch[1].second, QStringLiteral("PORT: 1 MCU: 2"));
    qint32 later = 0;
    // With false the batch is built without touching the counter, so a later batch of the same
    // download does not add the records twice.
    CdrDownloader::buildRecordBatch(buffers, reserve, false, later);
    QCOMPARE(later, 0);
}

// Timers, sockets and the event loop need an application object, but no window system.
QTEST_GUILESS_MAIN(TstCdrDownload)
#include "tst_cdrdownload.moc"
