/*
 * Holds a database open from two sides, a named Qt connection and a sqlite3 child process, until
 * the destructor ends both. The fixed connection name allows one such object at a time.
 */
#include "OtherReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

namespace {

const QString Connection = QStringLiteral("other reader");

} // namespace

OtherReaders::OtherReaders(const QString &path) : path(path)
{
    {
        // The block ends the local handle; removeDatabase() needs no handle left in use.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        other.setDatabaseName(path);
        // SQLite reads the file on the first statement, not on opening.
        connected = other.open() && QSqlQuery(other).exec(QStringLiteral("SELECT * FROM CDR"));
    }
    tool.start(QStringLiteral("sqlite3"), {path});
    tool.write("SELECT COUNT(*) FROM CDR;\n");
    opened = QTest::qWaitFor([this] { return toolHasTheFile(); });
}

OtherReaders::~OtherReaders()
{
    tool.write(".quit\n");
    tool.waitForFinished();
    QSqlDatabase::removeDatabase(Connection);
}

bool OtherReaders::toolHasTheFile() const
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(tool.processId()));
    const QString file = QFileInfo(path).canonicalFilePath();
    // System also lists links whose target is no real path, such as pipes.
    const QFileInfoList links = fds.entryInfoList(QDir::AllEntries | QDir::System);
    return std::any_of(links.cbegin(), links.cend(),
                       [&file](const QFileInfo &fd) { return fd.symLinkTarget() == file; });
}
