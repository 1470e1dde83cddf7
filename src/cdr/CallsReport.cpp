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

// Resumes the download bar however the export ends.
class BarPause
{
public:
    explicit BarPause(CoolProgressRun &bar) : bar(bar) { bar.PauseProgress(true); }
    ~BarPause() { bar.PauseProgress(false); }
    BarPause(const BarPause &) = delete;
    BarPause &operator=(const BarPause &) = delete;

private:
    CoolProgressRun &bar;
};

} // namespace

CallsReport::CallsReport(Console &console, QObject *parent) : QObject(parent), console(console) {}

QString CallsReport::databasePath()
{
    QString &path = console.data.CDRDatabasePath;
    if (path.isEmpty())
        path = SerialFileName::CDRDatabasePath(QString());
    return path;
}

bool CallsReport::openFor(const QString &path)
{
    return m_db.open(path);
}

bool CallsReport::storePending(const CdrRec &record)
{
    return openFor(databasePath()) && m_db.insertPending(record.values());
}

bool CallsReport::confirmPending(const CdrRec &record)
{
    if (!m_db.commitPending())
        return false;
    console.callsPage->callRecordStored(record, m_db.path());
    checkLimit();
    return true;
}

void CallsReport::dropPending()
{
    m_db.rollbackPending();
}

QString CallsReport::BuildCDRList(const QString &path, const CallsDatabase::JoinedRowFn &row)
{
    // A record awaiting its confirmation is neither listed nor given up for a read.
    if (m_db.hasPending())
        return QString();
    qint64 count = 0;
    const bool read =
        openFor(path) && m_db.readJoined([&](const QString &joined, const QStringList &fields) {
            ++count;
            row(joined, fields);
        });
    return read ? QString::number(count) : QString();
}

bool CallsReport::clearCalls()
{
    if (!m_db.removeFile(databasePath()))
        return false;
    console.callsPage->callsCleared();
    return true;
}

// Queued, so the export runs after the line that stored the record; while another record
// awaits its confirmation it waits for that one's store, which checks again.
void CallsReport::checkLimit()
{
    const CdrConfig &config = console.data.Cdr;
    if (config.Mode != LimitMode || NumberText::value(config.Max) > double(m_db.rowCount()) ||
        exportQueued)
        return;
    exportQueued = true;
    QTimer::singleShot(0, this, [this] {
        exportQueued = false;
        if (!m_db.hasPending())
            SaveCDRFile();
    });
}

bool CallsReport::SaveCDRFile()
{
    const BarPause pause(console.cdrBar.run());
    const QString folder = exportFolder();
    bool written = exportOnce(folder);
    const QString fallback = AppPaths::dataFolder();
    if (!written && folder != fallback && !QFileInfo(folder).isWritable()) {
        console.data.Cdr.Path = fallback;
        console.callsPage->showExportPath(fallback);
        written = exportOnce(fallback);
    }
    return written && clearCalls();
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

bool CallsReport::exportOnce(const QString &folder)
{
    const CdrConfig &config = console.data.Cdr;
    const QString path = databasePath();
    const QString name = CdrExports::automaticName(
        folder, SerialFileName::reduce(console.data.Gateway.ESN), QDateTime::currentDateTime());
    const CdrExports::RowSource rows = [this, path](const CdrExports::RowSink &sink) {
        return openFor(path) && m_db.readAll(sink);
    };
    if (config.Format == CopyFormat) {
        m_db.close();
        return CdrExports::copyFile(path, name + QStringLiteral(".db"), false);
    }
    if (config.Format == CsvFormat) {
        const CdrExports::JoinedSource joined = [this, path](const CallsDatabase::Utf8RowFn &row) {
            return openFor(path) && m_db.readUtf8(row);
        };
        return CdrExports::writeFile(name + QStringLiteral(".csv"), false, [&](QIODevice &file) {
            return CdrExports::CSVExportJoined(file, joined, config.Header == 1);
        });
    }
    if (config.Format == XmlFormat) {
        return CdrExports::writeFile(name + QStringLiteral(".xml"), false, [&](QIODevice &file) {
            return CdrExports::XMLExport(file, rows, QStringLiteral("CDR"));
        });
    }
    return false;
}
