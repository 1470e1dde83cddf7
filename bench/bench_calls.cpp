// The calls list and database against the sqlite3 tool on the same file: loading 100,000
// records into the list, their CSV export, the store-and-confirm rate of the download, and a
// whole download of 10,000 records from the emulated gateway over loopback. Arguments "list",
// "store" and "download" run only those parts; none runs them all.
#include "EmulatedCallRecords.h"
#include "EmulatorLink.h"
#include "GatewayEmulator.h"
#include "cdr/CallsDatabase.h"
#include "cdr/CallsListModel.h"
#include "cdr/CallsReport.h"
#include "cdr/CdrExports.h"
#include "controls/common/oPw_ListView_Xtended_Sort.h"
#include "link/Console.h"

#include <QApplication>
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

namespace {

constexpr int Rows = 100000;
constexpr int Stored = 500;

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * 4;
}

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

constexpr int Runs = 3;

// The fastest of Runs, so that the figures of a shared machine compare like with like.
double bestSeconds(const std::function<void()> &run)
{
    double best = 0;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        const double seconds = timer.nsecsElapsed() / 1e9;
        best = i == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

double toolSeconds(const QStringList &arguments, const QString &output)
{
    return bestSeconds([&] {
        QProcess tool;
        tool.setStandardOutputFile(output);
        tool.start(QStringLiteral("sqlite3"), arguments);
        tool.waitForFinished(-1);
    });
}

// The calls page's list: the model in a tree view, sorted by the sorter.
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
    const double tool =
        toolSeconds({path, QStringLiteral("SELECT * FROM CDR")}, QStringLiteral("/dev/null"));
    ListRig rig;
    const long before = residentKb();
    const double load = bestSeconds([&] {
        rig.model.load([&](const CallsDatabase::JoinedRowFn &row) {
            console.cdrDownload.report().BuildCDRList(path, row);
        });
    });
    const long added = residentKb() - before;
    const double fileKb = QFile(path).size() / 1024.0;
    std::printf("load %d rows, best of %d: list %.3f s, sqlite3 %.3f s (%.2fx); memory added %ld "
                "kB, file %.0f kB (%.2fx)\n",
                rig.model.rowCount(), Runs, load, tool, load / tool, added, fileKb, added / fileKb);
    const double read = bestSeconds([&] {
        console.cdrDownload.report().BuildCDRList(path,
                                                  [](const QString &, const QStringList &) {});
    });
    const double sort = bestSeconds([&] { rig.sorter.Sort(true, 6, 0); });
    std::printf("of which reading %.3f s; a header click on column 6 sorts in %.3f s\n", read,
                sort);
}

// The export goes through QSaveFile, which syncs the finished file to disk before it takes the
// name; the tool only writes. The same rows written to a plain file show the part of the sync.
void exportCsv(const QString &path, const QString &folder)
{
    const double tool = toolSeconds({QStringLiteral("-csv"), path, "SELECT * FROM CDR"},
                                    folder + QStringLiteral("/tool.csv"));
    CallsDatabase db;
    db.open(path);
    const auto write = [&db](QIODevice &file) {
        return CdrExports::CSVExportJoined(
            file, [&](const CallsDatabase::Utf8RowFn &row) { return db.readUtf8(row); }, true);
    };
    const double csv = bestSeconds(
        [&] { CdrExports::writeFile(folder + QStringLiteral("/ours.csv"), true, write); });
    const double unsynced = bestSeconds([&] {
        QFile file(folder + QStringLiteral("/plain.csv"));
        if (file.open(QIODevice::WriteOnly))
            write(file);
    });
    std::printf("CSV export, best of %d: %.3f s, sqlite3 -csv %.3f s (%.2fx); written without the "
                "sync %.3f s (%.2fx)\n",
                Runs, csv, tool, csv / tool, unsynced, unsynced / tool);
}

void storeRate(Console &console, const QString &folder)
{
    console.data.CDRDatabasePath = folder + QStringLiteral("/store.db");
    console.data.Cdr.Mode = QStringLiteral("1");
    CdrDownloader &download = console.cdrDownload;
    download.StartCDRDownload();
    download.onAnswer(QStringLiteral("11,2,%1").arg(Stored + 1));
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= Stored; ++i) {
        download.onAnswer(QStringLiteral("11,1,%1,137,S1,0551234,0559876,05301425041207,"
                                         "05301425041207,10321425041207,16,31,20,512,42501")
                              .arg(i));
        download.onConfirmation(QStringLiteral("OK#11"));
    }
    const double ours = timer.nsecsElapsed() / 1e9;
    QString script;
    QTextStream out(&script);
    out << "CREATE TABLE CDR (a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p);\n";
    for (int i = 1; i <= Stored; ++i)
        out << "BEGIN; INSERT INTO CDR VALUES ('1','1','IN','Voice','S1','0551234','0559876',"
               "'07-12-25 14:30:05 We','07-12-25 14:30:05 We','07-12-25 14:32:10 We','2.05','16',"
               "'31','-73db','512','42501'); COMMIT;\n";
    QFile sql(folder + QStringLiteral("/store.sql"));
    sql.open(QIODevice::WriteOnly);
    sql.write(script.toUtf8());
    sql.close();
    QElapsedTimer toolTimer;
    toolTimer.start();
    QProcess tool;
    tool.setStandardInputFile(sql.fileName());
    tool.start(QStringLiteral("sqlite3"), {folder + QStringLiteral("/tool.db")});
    tool.waitForFinished(-1);
    const double toolTime = toolTimer.nsecsElapsed() / 1e9;
    std::printf("store and confirm: %.0f records/s (done %d), sqlite3 one transaction each %.0f "
                "rows/s\n",
                Stored / ours, download.CdrDone(), Stored / toolTime);
}

void download(const QString &folder)
{
    constexpr int Downloaded = 10000;
    Console console;
    console.data.CDRDatabasePath = folder + QStringLiteral("/download.db");
    console.data.Cdr.Mode = QStringLiteral("1");
    GatewayEmulator gateway;
    EmulatedCallRecords records(gateway);
    for (int mcu = 1; mcu <= 16; ++mcu)
        records.addRecords(CdrDownloader::getMCU_XY(mcu), Downloaded / 16, mcu * 100000);
    if (!connectToEmulator(console.link, gateway))
        return;
    const long before = residentKb();
    long atHalf = 0;
    QElapsedTimer timer;
    timer.start();
    console.cdrDownload.StartCDRDownload();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!atHalf && console.cdrDownload.CdrDone() >= Downloaded / 2)
            atHalf = residentKb();
        if (!console.cdrDownload.CdrBusy())
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("download of %d records: %.1f s, %.0f records/s (a 115200-baud link carries "
                "about 87); resident memory +%ld kB at half, +%ld kB at the end (the emulator's "
                "record of received lines included)\n",
                console.cdrDownload.CdrDone(), seconds, console.cdrDownload.CdrDone() / seconds,
                atHalf - before, residentKb() - before);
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
    Console console;
    if (wanted("list")) {
        const QString path = folder.filePath(QStringLiteral("CDRbench.db"));
        fill(path);
        load(console, path);
        exportCsv(path, folder.path());
    }
    if (wanted("store"))
        storeRate(console, folder.path());
    if (wanted("download"))
        download(folder.path());
    return 0;
}
