/*
 * Keeps call records in one SQLite file through a named Qt connection, reaching past Qt to
 * SQLite's own handle for bulk reading. open() has to succeed before store() or a read does
 * anything; it sets the journal mode, makes the table, counts the rows, prepares the insert and
 * loads the marks, and a failure on the way closes the connection again. Records and marks are
 * written through inTransaction(), and the counters and marks in memory follow only once the
 * commit has held. Reading rows funnels from readAll() through readJoined() into readUtf8(), while
 * readFile() hands out the raw file under a lock.
 */
#include "cdr/CallsDatabase.h"

#include "model/OwnerOnly.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constexpr int CopyChunk = 1 << 16;

QString nextConnectionName()
{
    // Qt keeps its connections in one table for the whole process, keyed by name, so two objects
    // must not share a name. The counter gives cdr-1, cdr-2 and so on, and being atomic it gives
    // no number twice across threads.
    static std::atomic<int> serial{0};
    return QStringLiteral("cdr-%1").arg(++serial);
}

// The connection's own SQLite handle, null when the driver is not SQLite's.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

const QStringList &CallsDatabase::columnNames()
{
    static const QStringList names{QStringLiteral("port"),
                                   QStringLiteral("sim"),
                                   QStringLiteral("Direction"),
                                   QStringLiteral("TypeOfCall"),
                                   QStringLiteral("SimID"),
                                   QStringLiteral("Dialed_CLI"),
                                   QStringLiteral("Calling_Redirect"),
                                   QStringLiteral("OriginateTime"),
                                   QStringLiteral("AnswerTime"),
                                   QStringLiteral("DisconnectTime"),
                                   QStringLiteral("Duration"),
                                   QStringLiteral("ClearCause"),
                                   QStringLiteral("ReleaseCause"),
                                   QStringLiteral("RSSI"),
                                   QStringLiteral("BCCH"),
                                   QStringLiteral("OperatorID")};
    return names;
}

// The one source of the column order: "%1" gives "port, sim, ..." for the insert and the select,
// and createTable()'s pattern gives "port TEXT NOT NULL DEFAULT '', sim TEXT ...". Fields are
// bound and read by position, so these lists must agree.
QString CallsDatabase::columnsAs(QStringView pattern)
{
    QStringList parts;
    for (const QString &column : columnNames())
        parts.append(pattern.toString().arg(column));
    return parts.join(QStringLiteral(", "));
}

QString CallsDatabase::errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

CallsDatabase::CallsDatabase() : m_connection(nextConnectionName()) {}

CallsDatabase::~CallsDatabase()
{
    close();
}

QSqlDatabase CallsDatabase::connection() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool CallsDatabase::open(const QString &path)
{
    if (m_open && path == m_path)
        return true;
    close();
    m_path = path;
    // SQLite gives its journal the permissions of the database file.
    OwnerOnly::prepare(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        // A file another process holds locked fails at once instead of holding the event loop.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open())
            return fail(errorText(db.lastError()));
    }
    m_open = true;
    // The journal mode comes first, so that even the making of the table is committed under it. A
    // helper that returns false has already called fail(), so nothing is left to close here.
    if (!useRollbackJournal() || !createTable() || !countRows() || !prepareInsert())
        return false;
    QString error;
    if (!m_marks.open(connection(), error))
        return fail(error);
    return true;
}

// The order matters: the confirmations need the open connection and the marks' statements, and Qt
// wants the queries of a connection gone before removeDatabase(). m_path stays, so removeFile()
// still recognises the path afterwards.
void CallsDatabase::close()
{
    if (m_open)
        writeConfirmations();
    m_insert.reset();
    m_marks.close();
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_open = false;
    m_rows = 0;
    m_lastRow = 0;
}

// A commit writes the journal, the file and their folder through to the disk before it returns.
// A file left in write-ahead mode by an older console is put back; while another program holds
// it that cannot be done, and the file is not used rather than copied short.
bool CallsDatabase::useRollbackJournal()
{
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !query.next())
        return failed(query.lastError());
    const QString mode = query.value(0).toString();
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("the database stays in %1 journal mode").arg(mode));
    // Unlike write-ahead mode, this setting is not kept in the file and has to be made on each
    // connection.
    return query.exec(QStringLiteral("PRAGMA synchronous=FULL")) || failed(query.lastError());
}

bool CallsDatabase::createTable()
{
    QSqlQuery query(connection());
    const QString columns = columnsAs(u"%1 TEXT NOT NULL DEFAULT ''");
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS CDR (") + columns + u')'))
        return failed(query.lastError());
    return true;
}

bool CallsDatabase::countRows()
{
    // COALESCE turns the NULL that MAX gives for an empty table into 0. With rows 1, 2 and 5 in
    // the file the counters become 3 and 5.
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("SELECT COUNT(*), COALESCE(MAX(rowid), 0) FROM CDR")) ||
        !query.next())
        return failed(query.lastError());
    m_rows = query.value(0).toLongLong();
    m_lastRow = query.value(1).toLongLong();
    return true;
}

bool CallsDatabase::prepareInsert()
{
    m_insert = std::make_unique<QSqlQuery>(connection());
    const QString marks = QStringLiteral("?,").repeated(columnNames().size()).chopped(1);
    if (!m_insert->prepare(QStringLiteral("INSERT INTO CDR (") + columnsAs(u"%1") +
                           QStringLiteral(") VALUES (") + marks + u')'))
        return failed(m_insert->lastError());
    return true;
}

bool CallsDatabase::failed(const QSqlError &error)
{
    return fail(errorText(error));
}

// For failures while opening, after which no half-prepared connection may stay. Failures on an
// open connection set m_error elsewhere and keep it open.
bool CallsDatabase::fail(const QString &error)
{
    m_error = error;
    close();
    return false;
}

// A failed step or commit is rolled back; the connection stays open for the next try.
bool CallsDatabase::inTransaction(const std::function<bool()> &work)
{
    QSqlDatabase db = connection();
    if (!db.transaction()) {
        m_error = errorText(db.lastError());
        return false;
    }
    if (!work()) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        m_error = errorText(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

// Fields bind by position. values.value(i) gives a null text beyond the list's end, which
// boundText() makes empty: a list of 14 stores the last two columns as '', and entries past the
// sixteenth are not stored.
bool CallsDatabase::insertRow(const QStringList &values)
{
    for (int i = 0; i < columnNames().size(); ++i)
        m_insert->bindValue(i, boundText(values.value(i)));
    if (m_insert->exec())
        return true;
    m_error = errorText(m_insert->lastError());
    return false;
}

bool CallsDatabase::store(const QString &controller, const QString &recordId,
                          const QStringList &values)
{
    if (!m_open)
        return false;
    AwaitingMarks::Mark mark{recordId, 0, values};
    const bool stored = inTransaction([&] {
        if (!insertRow(values))
            return false;
        // Taken before the mark is written: SQLite keeps one last rowid per connection, and
        // another insert would replace it. The lambda holds mark by reference, so the number also
        // reaches written() below.
        mark.row = m_insert->lastInsertId().toLongLong();
        return m_marks.write(controller, mark, m_error);
    });
    if (!stored)
        return false;
    // Only now, with the commit done, do the marks and counters in memory change; after a failed
    // store they stay as they were.
    m_marks.written(controller, mark);
    ++m_rows;
    m_lastRow = mark.row;
    return true;
}

bool CallsDatabase::isAwaiting(const QString &controller, const QString &recordId,
                               const QStringList &values) const
{
    const AwaitingMarks::Mark *mark = m_marks.find(controller);
    if (!mark || mark->recordId != recordId || mark->values.size() != values.size())
        return false;
    for (int i = 0; i < values.size(); ++i) {
        if (mark->values[i] != boundText(values[i]))
            return false;
    }
    return true;
}

bool CallsDatabase::writeConfirmations()
{
    // With nothing cleared this succeeds even on a closed database. When the transaction fails the
    // cleared set is kept, so a later call or store() can still take those marks out.
    if (!m_marks.hasCleared())
        return true;
    if (!m_open || !inTransaction([this] { return m_marks.writeCleared(m_error); }))
        return false;
    m_marks.clearedWritten();
    return true;
}

bool CallsDatabase::readAll(const RowFn &row)
{
    return readJoined([&row](const QString &joined, const QStringList &fields) {
        // joined is null only for a row that came as a list; a row of sixteen empty texts still
        // joins to fifteen separators.
        row(joined.isNull() ? fields : joined.split(FieldSeparator));
    });
}

// The rows are stepped through SQLite itself, as its own tool does: the texts of a row go into
// one buffer, which becomes one string, instead of a value object per field.
bool CallsDatabase::readJoined(const JoinedRowFn &row)
{
    return readUtf8([&row](QByteArrayView joined, const QStringList &fields) {
        row(joined.isNull() ? QString() : QString::fromUtf8(joined), fields);
    });
}

bool CallsDatabase::readUtf8(const Utf8RowFn &row)
{
    if (!m_open)
        return false;
    sqlite3 *handle = handleOf(connection());
    const QByteArray sql =
        (QStringLiteral("SELECT ") + columnsAs(u"%1") + QStringLiteral(" FROM CDR ORDER BY rowid"))
            .toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (!handle || sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement,
                                      nullptr) != SQLITE_OK)
        return readFailed(handle);
    // The statement must be finalized on every way out, also when row throws: a select left
    // unfinished keeps its read lock on the file.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finalize(statement,
                                                                          sqlite3_finalize);
    QByteArray buffer;
    int step = SQLITE_ROW;
    // buffer is used again for the next row, so a view given to row holds only during that call; a
    // receiver that keeps the text must copy it.
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        joinRow(statement, buffer, row);
    return step == SQLITE_DONE || readFailed(handle);
}

// A row with a field that holds the separator goes as its list of fields.
void CallsDatabase::joinRow(sqlite3_stmt *statement, QByteArray &buffer, const Utf8RowFn &row)
{
    buffer.resize(0);
    bool separated = false;
    for (int i = 0; i < columnNames().size(); ++i) {
        if (i > 0)
            buffer += char(FieldSeparator.unicode());
        // The text is asked for before its size, because asking may convert the value and the size
        // must be that of the converted text.
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
        const int size = sqlite3_column_bytes(statement, i);
        separated = separated || (size > 0 && std::memchr(text, FieldSeparator.unicode(), size));
        buffer.append(text, size);
    }
    if (!separated) {
        row(buffer, QStringList());
        return;
    }
    // The buffer can no longer tell separators from field content, so the fields are fetched again
    // from the statement, which still stands on this row. The null view tells the receiver to take
    // the list.
    QStringList fields;
    for (int i = 0; i < columnNames().size(); ++i) {
        fields.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)),
                              sqlite3_column_bytes(statement, i)));
    }
    row(QByteArrayView(), fields);
}

bool CallsDatabase::readFailed(sqlite3 *handle)
{
    m_error =
        handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("no SQLite connection");
    return false;
}

// The file's bytes are read through SQLite's own descriptor: a second descriptor of the file
// closed in this process would drop the locks SQLite holds on it.
bool CallsDatabase::readFile(const ChunkFn &chunk, qint64 &rows)
{
    if (!m_open)
        return false;
    QSqlDatabase db = connection();
    if (!db.transaction())
        return readFailed(handleOf(db));
    // The first read of the transaction takes the lock, held until the transaction ends.
    const bool read = countInto(rows) && readBytes(handleOf(db), chunk);
    db.rollback();
    return read;
}

// m_rows would not do here: it misses rows another program has added since the open.
bool CallsDatabase::countInto(qint64 &rows)
{
    QSqlQuery count(connection());
    if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM CDR")) || !count.next()) {
        m_error = errorText(count.lastError());
        return false;
    }
    rows = count.value(0).toLongLong();
    return true;
}

bool CallsDatabase::readBytes(sqlite3 *handle, const ChunkFn &chunk)
{
    sqlite3_file *file = nullptr;
    if (!handle ||
        sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return readFailed(handle);
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return readFailed(handle);
    QByteArray buffer(CopyChunk, Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size; at += CopyChunk) {
        // The last piece is cut to what remains, because SQLite reports a read past the end as an
        // error: 150000 bytes come as 65536, 65536 and 18928.
        const int length = int(std::min<sqlite3_int64>(CopyChunk, size - at));
        if (file->pMethods->xRead(file, buffer.data(), length, at) != SQLITE_OK)
            return readFailed(handle);
        if (!chunk(QByteArrayView(buffer.constData(), length)))
            return false;
    }
    return true;
}

qint64 CallsDatabase::rowsIn(const QString &path)
{
    sqlite3 *handle = nullptr;
    // A handle is given even when the open fails, and must be closed then too.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                       SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> owner(handle, sqlite3_close);
    if (opened != SQLITE_OK)
        return -1;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM CDR", -1, &statement, nullptr) !=
        SQLITE_OK)
        return -1;
    // Locals are destroyed in reverse order, so the statement is finalized before owner closes the
    // handle; sqlite3_close refuses while a statement remains.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finalize(statement,
                                                                          sqlite3_finalize);
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
}

// A journal or log left behind by a crash would be read into the next file of that name.
bool CallsDatabase::removeFile(const QString &path, bool keepMarks)
{
    QHash<QString, AwaitingMarks::Mark> kept;
    if (m_path == path) {
        if (keepMarks)
            kept = m_marks.all();
        // The file goes with the marks it holds: nothing is left to write of their clearing.
        m_marks.clearedWritten();
        close();
    }
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = path + QLatin1String(suffix);
        if (QFile::exists(companion))
            QFile::remove(companion);
    }
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    // With no marks to keep, the connection stays closed and no new file is made.
    if (!kept.isEmpty())
        markAgain(path, kept);
    return true;
}

bool CallsDatabase::markAgain(const QString &path, const QHash<QString, AwaitingMarks::Mark> &marks)
{
    if (!open(path))
        return false;
    // The marked rows are not in the new file, so a mark of row 812 goes in with row 0; otherwise
    // confirm() would later report a row that is missing or belongs to another record.
    const auto unlisted = [](AwaitingMarks::Mark mark) {
        mark.row = 0;
        return mark;
    };
    const bool marked = inTransaction([&] {
        for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
            if (!m_marks.write(it.key(), unlisted(it.value()), m_error))
                return false;
        }
        return true;
    });
    for (auto it = marks.cbegin(); marked && it != marks.cend(); ++it)
        m_marks.written(it.key(), unlisted(it.value()));
    return marked;
}
