// The calls list and database beside peers doing the same work on the same disk: loading 100,000
// records into the list and their CSV export beside the sqlite3 tool; the store-and-confirm rate
// of the download beside a bare loop of a 200-byte write and fdatasync and beside the tool
// committing one row at a time as the console does; and a whole download of 10,000 records from
// the emulated gateway over loopback beside the rate the download's own pacing allows. Figures
// are medians; a time taken one by one also gives its 99th percentile and its worst. Arguments
// "list", "store" and "download" run only those parts; none runs them all.
#include "EmulatedCallRecords.h"
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "ResidentMemory.h"
#include "TimedRuns.h"
#include "cdr/CallsDatabase.h"
#include "cdr/CallsListModel.h"
#include "cdr/CallsReport.h"
#include "cdr/CdrExports.h"
#include "controls/common/oPw_ListView_Xtended_Sort.h"
#include "link/Console.h"
#include "model/NumberText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Rows = 100000;
constexpr int Runs = 5;
constexpr int Stored = 300;
constexpr int StoreRounds = 3;
constexpr int Downloaded = 10000;
constexpr int SyncedBytes = 200;

void fill(const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery(db).exec(QStringLiteral(
        "CREATE TABLE CDR (port TEXT, sim TEXT, Direction TEXT, TypeOfCall TEXT, SimID TEXT, "
        "Dialed_CLI TEXT, Calling_Redirect TEXT, OriginateTime TEXT, AnswerTime TEXT, "
        "DisconnectTime TEXT, Duration TEXT, ClearCause TEXT, ReleaseCause TEXT, RSSI TEXT, "
        "BCCH TEXT, OperatorID TEXT)"));
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO CDR VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < Rows; ++i) {
        const QStringList row{QString::number(i % 32 + 1),
                              "1",
                              "IN",
                              "Voice",
                              "8997201234567890",
                              QString::number(551230000 + i),
                              "0559876",
                              "07-12-25 14:30:05 We",
                              "07-12-25 14:30:05 We",
                              "07-12-25 14:32:10 We",
                              "2.05",
                              "16",
                              "31",
                              "-73db",
                              "512",
                              "42501"};
        for (int c = 0; c < row.size(); ++c)
            insert.bindValue(c, row[c]);
        insert.exec();
    }
    db.commit();
    insert.finish();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

double seconds(const RunTimes &times)
{
    return times.median / 1000;
}

RunTimes toolRuns(const QStringList &arguments, const QString &output)
{
    return timedRuns(Runs, [&] {
        QProcess tool;
        tool.setStandardOutputFile(output);
        tool.start(QStringLiteral("sqlite3"), arguments);
        tool.waitForFinished(-1);
    });
}

// The calls page's list: the model in a tree view of equal row heights, sorted by the sorter.
struct ListRig
{
    ListRig()
    {
        model.setLessFor([this](int column) { return sorter.sectionLess(column); });
        list.setUniformRowHeights(true);
        list.setModel(&model);
        sorter.SetUp(&list);
    }
    oPw_ListView_Xtended_Sort sorter;
    CallsListModel model{CdrExports::headerTexts()};
    QTreeView list;
};

void load(Console &console, const QString &path)
{
    const RunTimes tool =
        toolRuns({path, QStringLiteral("SELECT * FROM CDR")}, QStringLiteral("/dev/null"));
    ListRig rig;
    const long before = residentKiB();
    const RunTimes load = timedRuns(Runs, [&] {
        rig.model.load([&](const CallsDatabase::JoinedRowFn &row) {
            console.cdrDownload.report().BuildCDRList(path, row);
        });
    });
    const long added = residentKiB() - before;
    const double fileKb = QFile(path).size() / 1024.0;
    std::printf("load %d rows, median of %d (worst): list %.3f s (%.3f), sqlite3 %.3f s (%.3f), "
                "%.2fx; memory added %ld kB, file %.0f kB (%.2fx)\n",
                rig.model.rowCount(), Runs, seconds(load), load.worst / 1000, seconds(tool),
                tool.worst / 1000, load.median / tool.median, added, fileKb, added / fileKb);
    const RunTimes read = timedRuns(Runs, [&] {
        console.cdrDownload.report().BuildCDRList(path,
                                                  [](const QString &, const QStringList &) {});
    });
    const RunTimes sort = timedRuns(Runs, [&] { rig.sorter.Sort(true, 6, 0); });
    std::printf("of which reading %.3f s; a header click on column 6 sorts in %.3f s (worst "
                "%.3f)\n",
                seconds(read), seconds(sort), sort.worst / 1000);
}

// The export goes through QSaveFile, which syncs the finished file to disk before it takes the
// name; the tool only writes. The same rows written to a plain file show the part of the sync.
void exportCsv(const QString &path, const QString &folder)
{
    const RunTimes tool = toolRuns({QStringLiteral("-csv"), path, "SELECT * FROM CDR"},
                                   folder + QStringLiteral("/tool.csv"));
    CallsDatabase db;
    db.open(path);
    const auto write = [&db](QIODevice &file) {
        return CdrExports::CSVExportJoined(
            file, [&](const CallsDatabase::Utf8RowFn &row) { return db.readUtf8(row); }, true);
    };
    const RunTimes csv = timedRuns(
        Runs, [&] { CdrExports::writeFile(folder + QStringLiteral("/ours.csv"), true, write); });
    const RunTimes unsynced = timedRuns(Runs, [&] {
        QFile file(folder + QStringLiteral("/plain.csv"));
        if (file.open(QIODevice::WriteOnly))
            write(file);
    });
    std::printf("CSV export, median of %d (worst): %.3f s (%.3f), sqlite3 -csv %.3f s (%.3f), "
                "%.2fx; written without the sync %.3f s (%.2fx)\n",
                Runs, seconds(csv), csv.worst / 1000, seconds(tool), tool.worst / 1000,
                csv.median / tool.median, seconds(unsynced), unsynced.median / tool.median);
}

// A rate and, where each was timed, the times of the single operations.
struct Rate
{
    double perSecond = 0;
    RunTimes each;
};

QString recordAnswer(int id)
{
    return QStringLiteral("11,1,%1,137,S1,0551234,0559876,05301425041207,05301425041207,"
                          "10321425041207,16,31,20,512,42501")
        .arg(id);
}

// Records fed straight to the download, each stored, acknowledged and confirmed, one commit each.
Rate storeAndConfirm(const QString &path)
{
    Console console;
    console.data.CDRDatabasePath = path;
    console.data.Cdr.Mode = QStringLiteral("1");
    CdrDownloader &download = console.cdrDownload;
    download.StartCDRDownload();
    download.onAnswer(QStringLiteral("11,2,%1").arg(Stored + 1));
    std::vector<double> each;
    QElapsedTimer all;
    all.start();
    for (int i = 1; i <= Stored; ++i) {
        QElapsedTimer one;
        one.start();
        download.onAnswer(recordAnswer(i));
        download.onConfirmation(QStringLiteral("OK#11"));
        each.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    const double total = double(all.nsecsElapsed()) / 1e9;
    if (download.CdrDone() != Stored)
        std::printf("stored only %d of %d\n", download.CdrDone(), Stored);
    return {Stored / total, runTimesOf(std::move(each))};
}

// The least a durable append costs on this disk: one write and one fdatasync.
Rate syncedWrites(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return {};
    const QByteArray bytes(SyncedBytes, 'x');
    std::vector<double> each;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < Stored; ++i) {
        QElapsedTimer one;
        one.start();
        if (::write(fd, bytes.constData(), bytes.size()) != bytes.size() || ::fdatasync(fd) != 0)
            break;
        each.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    const double total = double(all.nsecsElapsed()) / 1e9;
    ::close(fd);
    return {double(each.size()) / total, runTimesOf(std::move(each))};
}

// The tool commits one row at a time with the console's journal and syncs.
Rate toolCommits(const QString &folder, int round)
{
    QString script;
    QTextStream out(&script);
    out << "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;\n"
           "CREATE TABLE CDR (a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p);\n"
           "CREATE TABLE Awaiting (controller TEXT PRIMARY KEY, r, q);\n";
    for (int i = 1; i <= Stored; ++i)
        out << "BEGIN; INSERT INTO CDR VALUES ('1','1','IN','Voice','S1','0551234','0559876',"
               "'07-12-25 14:30:05 We','07-12-25 14:30:05 We','07-12-25 14:32:10 We','2.05','16',"
               "'31','-73db','512','42501'); INSERT OR REPLACE INTO Awaiting VALUES ('11', "
            << i << ", last_insert_rowid()); COMMIT;\n";
    QFile sql(folder + QStringLiteral("/store.sql"));
    sql.open(QIODevice::WriteOnly);
    sql.write(script.toUtf8());
    sql.close();
    QElapsedTimer timer;
    timer.start();
    QProcess tool;
    tool.setStandardInputFile(sql.fileName());
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(QStringLiteral("sqlite3"), {folder + QStringLiteral("/tool%1.db").arg(round)});
    tool.waitForFinished(-1);
    return {Stored / (double(timer.nsecsElapsed()) / 1e9), {}};
}

double medianRate(std::vector<Rate> rates)
{
    std::sort(rates.begin(), rates.end(),
              [](const Rate &a, const Rate &b) { return a.perSecond < b.perSecond; });
    return rates[rates.size() / 2].perSecond;
}

RunTimes medianEach(const std::vector<Rate> &rates)
{
    std::vector<Rate> sorted = rates;
    std::sort(sorted.begin(), sorted.end(),
              [](const Rate &a, const Rate &b) { return a.each.median < b.each.median; });
    return sorted[sorted.size() / 2].each;
}

// The peers take turns, so a busy moment of a shared disk falls on all of them alike.
void storeRate(const QString &folder)
{
    std::vector<Rate> ours;
    std::vector<Rate> writes;
    std::vector<Rate> tool;
    for (int round = 0; round < StoreRounds; ++round) {
        writes.push_back(syncedWrites(folder + QStringLiteral("/synced%1").arg(round)));
        ours.push_back(storeAndConfirm(folder + QStringLiteral("/store%1.db").arg(round)));
        tool.push_back(toolCommits(folder, round));
    }
    const double rate = medianRate(ours);
    const RunTimes each = medianEach(ours);
    const RunTimes write = medianEach(writes);
    std::printf("store and confirm, median of %d rounds of %d: %.0f records/s (each %.2f ms, p99 "
                "%.2f, worst %.2f); write + fdatasync of %d bytes %.0f/s (each %.2f ms, p99 %.2f, "
                "worst %.2f), %.2fx; sqlite3 committing each row with its mark %.0f rows/s, "
                "%.2fx\n",
                StoreRounds, Stored, rate, each.median, each.p99, each.worst, SyncedBytes,
                medianRate(writes), write.median, write.p99, write.worst, rate / medianRate(writes),
                medianRate(tool), rate / medianRate(tool));
    std::printf("  the syncs of each: strace -c -f -e trace=fdatasync,fsync bench_calls store\n");
}

// Ticks of a run of steps of the bar: a step every writeStop ticks, and the end at the tick after
// both the bar is full (100 ticks) and the last step has come.
int ticksOfRun(int steps)
{
    const int writeStop = std::max(1, int(NumberText::roundHalfEven(100.0 / std::max(1, steps))));
    return std::max(100, steps * writeStop) + 1;
}

// The download at the pace its bar allows when every answer came at once: each tick of every
// phase hurried.
double pacedSeconds(int perController)
{
    CdrDownloader::Slots buffers;
    for (int i = 0; i < 16; ++i)
        buffers[i].Remaining = perController;
    long ticks = ticksOfRun(16);
    qint32 total = 0;
    for (bool first = true;; first = false) {
        const QList<CdrDownloader::Entry> batch =
            CdrDownloader::buildRecordBatch(buffers, 0, first, total);
        if (batch.isEmpty())
            break;
        ticks += ticksOfRun(int(batch.size()));
        for (const CdrDownloader::Entry &entry : batch)
            --buffers[CdrDownloader::slotOfKey(entry.first.mid(5, 2))].Remaining;
    }
    return ticks * CdrDownloader::HurriedSpeed / 1000.0;
}

// The gaps the emulated gateway sees in a download: from a record request to its acknowledgement
// (two trips over the link, the decoding and the store), and from the acknowledgement to the
// next request (the confirmation's trip and the bar's hurried ticks).
struct Gaps
{
    explicit Gaps(GatewayEmulator &gateway)
    {
        clock.start();
        QObject::connect(&gateway, &GatewayEmulator::lineReceived, &gateway,
                         [this](const QString &line) { seen(line); });
    }
    void seen(const QString &line)
    {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        const bool acknowledgement = line.startsWith(QLatin1String("C_CDR"));
        if (acknowledgement)
            toAcknowledge.push_back(now - last);
        else if (line.endsWith(QLatin1String(",1")) && acknowledged)
            toNextRequest.push_back(now - last);
        acknowledged = acknowledgement;
        last = now;
    }

    QElapsedTimer clock;
    double last = 0;
    bool acknowledged = false;
    std::vector<double> toAcknowledge;
    std::vector<double> toNextRequest;
};

// The database lies in memory where it can, so the figure shows the exchange and its pacing,
// not the disk, whose part the store rate shows.
void download(const QString &folder)
{
    const QString memory = QStringLiteral("/dev/shm");
    const QTemporaryDir shm(memory + QStringLiteral("/bench_calls-XXXXXX"));
    const QString where = shm.isValid() ? shm.path() : folder;
    Console console;
    console.data.CDRDatabasePath = where + QStringLiteral("/download.db");
    console.data.Cdr.Mode = QStringLiteral("1");
    GatewayEmulator gateway;
    EmulatedCallRecords records(gateway);
    for (int mcu = 1; mcu <= 16; ++mcu)
        records.addRecords(CdrDownloader::getMCU_XY(mcu), Downloaded / 16, mcu * 100000);
    if (!connectToEmulator(console.link, gateway))
        return;
    const Gaps gaps(gateway);
    const long before = residentKiB();
    long atHalf = 0;
    QElapsedTimer timer;
    timer.start();
    console.cdrDownload.StartCDRDownload();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!atHalf && console.cdrDownload.CdrDone() >= Downloaded / 2)
            atHalf = residentKiB();
        if (!console.cdrDownload.CdrBusy())
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    const double took = timer.nsecsElapsed() / 1e9;
    const int done = console.cdrDownload.CdrDone();
    const double paced = Downloaded / pacedSeconds(Downloaded / 16);
    std::printf("download of %d records into %s: %.1f s, %.0f records/s; the bar's pacing allows "
                "%.0f records/s, %.2fx; resident memory +%ld kB at half, +%ld kB at the end (the "
                "emulator's record of received lines included)\n",
                done, shm.isValid() ? "memory" : "the disk", took, done / took, paced,
                done / took / paced, atHalf - before, residentKiB() - before);
    const RunTimes acknowledge = runTimesOf(gaps.toAcknowledge);
    const RunTimes next = runTimesOf(gaps.toNextRequest);
    std::printf("  per record: request to acknowledgement %.2f ms (p99 %.2f, worst %.2f), "
                "acknowledgement to the next request %.2f ms (p99 %.2f, worst %.2f), the bar's "
                "hurried ticks included\n",
                acknowledge.median, acknowledge.p99, acknowledge.worst, next.median, next.p99,
                next.worst);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList parts = app.arguments().mid(1);
    const auto wanted = [&parts](const char *part) {
        return parts.isEmpty() || parts.contains(QLatin1String(part));
    };
    QTemporaryDir folder;
    if (wanted("list")) {
        Console console;
        const QString path = folder.filePath(QStringLiteral("CDRbench.db"));
        fill(path);
        load(console, path);
        exportCsv(path, folder.path());
    }
    if (wanted("store"))
        storeRate(folder.path());
    if (wanted("download"))
        download(folder.path());
    return 0;
}
