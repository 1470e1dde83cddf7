/*
 * Holds call records in a database file from their arrival until they are exported. A record is
 * stored first and reaches the calls page only once its confirmation finds the mark it left. Each
 * confirmation also compares the row count with the limit and may queue SaveCDRFile, which writes
 * a file, checks that it holds as many rows as the database, and only then removes the database.
 * Listing, copying and exporting share the one m_db, which openFor points at the path they need.
 */
#include "cdr/CallsReport.h"

#include "cdr/CdrExports.h"
#include "controls/common/CoolProgressRun.h"
#include "link/Console.h"
#include "model/AppPaths.h"
#include "model/NumberText.h"
#include "model/SerialFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString LimitMode = QStringLiteral("0");
const QString CopyFormat = QStringLiteral("0");
const QString CsvFormat = QStringLiteral("1");
const QString XmlFormat = QStringLiteral("2");

// Resumes the download bar however the export ends; a pause another owner holds stays.
class BarPause
{
public:
    explicit BarPause(CoolProgressRun &bar) : bar(bar) { bar.PauseProgress(true, Owner); }
    ~BarPause() { bar.PauseProgress(false, Owner); }
    // A copy would end the pause in its own destructor while the export still runs, so copying is
    // ruled out.
    BarPause(const BarPause &) = delete;
    BarPause &operator=(const BarPause &) = delete;

private:
    static constexpr CoolProgressRun::PauseOwner Owner = CoolProgressRun::PauseOwner::CallsExport;
    CoolProgressRun &bar;
};

} // namespace

CallsReport::CallsReport(Console &console, QObject *parent) : QObject(parent), console(console) {}

QString CallsReport::databasePath()
{
    // A reference, so a path chosen here is kept in the console's data and later calls return the
    // same one.
    QString &path = console.data.CDRDatabasePath;
    if (path.isEmpty())
        path = SerialFileName::CDRDatabasePath(QString());
    return path;
}

bool CallsReport::openFor(const QString &path)
{
    return m_db.open(path);
}

bool CallsReport::storeAwaiting(const QString &controller, const CdrRec &record)
{
    if (!openFor(databasePath()))
        return false;
    const QStringList values = record.values();
    // The mark is looked up first: for a record sent again, store is not reached and no second row
    // is made.
    return m_db.isAwaiting(controller, record.RecordId, values) ||
           m_db.store(controller, record.RecordId, values);
}

// A database deleted meanwhile is not made anew for a confirmation: its marks went with it.
bool CallsReport::confirm(const QString &controller, const CdrRec &record)
{
    const QString path = databasePath();
    if (!m_db.isOpen() && (!QFileInfo::exists(path) || !openFor(path)))
        return false;
    const qint64 row = m_db.confirm(controller);
    // A negative row means nothing awaited confirmation. Zero still counts as confirmed but gives
    // the page nothing to show; a positive one is shown unless the list has it.
    if (row < 0)
        return false;
    if (row > 0 && !listed(row))
        console.callsPage->callRecordStored(record, m_db.path());
    checkLimit();
    return true;
}

bool CallsReport::listed(qint64 row) const
{
    // With a list read through row 40, row 38 is in it already and row 41 is not. The path is
    // compared too, because row numbers mean nothing across two files.
    return m_listedPath == m_db.path() && row <= m_listedThrough;
}

QString CallsReport::BuildCDRList(const QString &path, const CallsDatabase::JoinedRowFn &row)
{
    qint64 count = 0;
    const bool read =
        openFor(path) && m_db.readJoined([&](const QString &joined, const QStringList &fields) {
            ++count;
            row(joined, fields);
        });
    // A failed read leaves the listed range as it was. An empty database gives "0", which keeps it
    // apart from the empty text of a failure.
    if (!read)
        return QString();
    m_listedPath = path;
    m_listedThrough = m_db.lastRow();
    return QString::number(count);
}

bool CallsReport::clearCalls()
{
    return clearFile(false);
}

bool CallsReport::clearFile(bool keepMarks)
{
    if (!m_db.removeFile(databasePath(), keepMarks))
        return false;
    // The emptied list covers rows through 0, so the next row stored, whatever its number, counts
    // as not listed.
    m_listedPath = databasePath();
    m_listedThrough = 0;
    console.callsPage->callsCleared();
    return true;
}

bool CallsReport::copyDatabase(const QString &path, const QString &target, bool replace)
{
    qint64 rows = 0;
    return !path.isEmpty() && QFileInfo::exists(path) && openFor(path) &&
           CdrExports::copyDatabase(m_db, target, replace, rows);
}

// Queued, so the export runs after the line that confirmed the record.
void CallsReport::checkLimit()
{
    const CdrConfig &config = console.data.Cdr;
    // With a Max of 500, 499 rows return here and 500 go on. The flag lets several confirmations
    // in one pass of the event loop queue a single export.
    if (config.Mode != LimitMode || NumberText::value(config.Max) > double(m_db.rowCount()) ||
        exportQueued)
        return;
    exportQueued = true;
    QTimer::singleShot(0, this, [this] {
        exportQueued = false;
        SaveCDRFile();
    });
}

// The records awaiting their confirmation stay known in the new file: their rows went into the
// export, and the gateway's sending one again must not store it twice.
bool CallsReport::SaveCDRFile()
{
    const BarPause pause(console.cdrBar.run());
    const QString folder = exportFolder();
    bool written = exportOnce(folder);
    const QString fallback = AppPaths::dataFolder();
    // The data folder is tried only when the chosen folder cannot be written to. A failure in a
    // writable folder, such as a row count that differs, ends without a second try.
    if (!written && folder != fallback && !QFileInfo(folder).isWritable()) {
        console.data.Cdr.Path = fallback;
        console.callsPage->showExportPath(fallback);
        written = exportOnce(fallback);
    }
    // The database is removed only after a complete export; otherwise its rows stay for the next
    // attempt.
    return written && clearFile(true);
}

QString CallsReport::exportFolder()
{
    CdrConfig &config = console.data.Cdr;
    const QDir dir(config.Path);
    if (config.Path.isEmpty() ||
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty()) {
        config.Path = AppPaths::dataFolder();
        console.callsPage->showExportPath(config.Path);
    }
    return config.Path;
}

// True only when what was written holds every row of the database.
bool CallsReport::exportOnce(const QString &folder)
{
    // The name has no extension yet; the branch for the format adds it.
    const QString name = CdrExports::automaticName(
        folder, SerialFileName::reduce(console.data.Gateway.ESN), QDateTime::currentDateTime());
    if (!openFor(databasePath()))
        return false;
    if (console.data.Cdr.Format == CopyFormat)
        return exportCopy(name + QStringLiteral(".db"));
    return exportText(name);
}

bool CallsReport::exportCopy(const QString &name)
{
    // Starts at -1, which no row count equals. The copy's own count, the database's and the one
    // found in the finished file must all agree.
    qint64 rows = -1;
    return CdrExports::copyDatabase(m_db, name, false, rows) && rows == m_db.rowCount() &&
           CallsDatabase::rowsIn(name) == rows;
}

bool CallsReport::exportText(const QString &name)
{
    const QString &format = console.data.Cdr.Format;
    qint64 rows = 0;
    // A format that is none of the known ones writes nothing and gives false, so the database is
    // kept.
    const bool written = format == CsvFormat   ? exportCsv(name + QStringLiteral(".csv"), rows)
                         : format == XmlFormat ? exportXml(name + QStringLiteral(".xml"), rows)
                                               : false;
    // The rows are counted as they pass to the writer: if 320 of 500 came through, the export
    // counts as failed.
    return written && rows == m_db.rowCount();
}

bool CallsReport::exportCsv(const QString &file, qint64 &rows)
{
    // Stands between reader and writer to count each row on its way; CSV takes the joined UTF-8
    // text as read.
    const CdrExports::JoinedSource joined = [&](const CallsDatabase::Utf8RowFn &row) {
        return m_db.readUtf8([&](QByteArrayView text, const QStringList &fields) {
            ++rows;
            row(text, fields);
        });
    };
    const bool header = console.data.Cdr.Header == 1;
    return CdrExports::writeFile(file, false, [&](QIODevice &out) {
        return CdrExports::CSVExportJoined(out, joined, header);
    });
}

bool CallsReport::exportXml(const QString &file, qint64 &rows)
{
    // Counts like the CSV source, but hands on separate fields, since XMLExport takes them one by
    // one.
    const CdrExports::RowSource source = [&](const CdrExports::RowSink &sink) {
        return m_db.readAll([&](const QStringList &row) {
            ++rows;
            sink(row);
        });
    };
    return CdrExports::writeFile(file, false, [&](QIODevice &out) {
        return CdrExports::XMLExport(out, source, QStringLiteral("CDR"));
    });
}
