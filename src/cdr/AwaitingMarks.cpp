/*
 * Keeps one mark per controller in memory and mirrors it in the Awaiting table, so that marks
 * outlive the program. Lookups use memory alone, filled from the table by open, which must succeed
 * before anything is written. Storing takes two steps: write changes the table, and written then
 * brings memory into line. Clearing works the other way round: the mark leaves memory at once, and
 * its row is deleted by a later writeCleared.
 */
#include "cdr/AwaitingMarks.h"

#include "cdr/CallsDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

constexpr int MarkFields = 3; // controller, recordId, cdrRow before the record's fields

// Shared by the INSERT and the SELECT, so bound positions and read positions cannot drift apart.
QString markColumns()
{
    return QStringLiteral("controller, recordId, cdrRow, ") + CallsDatabase::columnsAs(u"%1");
}

// Always returns false, so a caller can report and leave in one expression.
bool failed(const QSqlQuery &query, QString &error)
{
    error = CallsDatabase::errorText(query.lastError());
    return false;
}

} // namespace

AwaitingMarks::AwaitingMarks() = default;
AwaitingMarks::~AwaitingMarks() = default;

bool AwaitingMarks::open(const QSqlDatabase &db, QString &error)
{
    QSqlQuery create(db);
    if (!create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Awaiting (controller TEXT PRIMARY "
                                    "KEY, recordId TEXT NOT NULL, cdrRow INTEGER NOT NULL, ") +
                     CallsDatabase::columnsAs(u"%1 TEXT NOT NULL DEFAULT ''") + u')'))
        return failed(create, error);
    m_mark = std::make_unique<QSqlQuery>(db);
    m_unmark = std::make_unique<QSqlQuery>(db);
    // One placeholder per column, with the last comma chopped off: two columns would give "?,?".
    const QString marks =
        QStringLiteral("?,").repeated(MarkFields + CallsDatabase::columnNames().size()).chopped(1);
    if (!m_mark->prepare(QStringLiteral("INSERT OR REPLACE INTO Awaiting (") + markColumns() +
                         QStringLiteral(") VALUES (") + marks + u')'))
        return failed(*m_mark, error);
    if (!m_unmark->prepare(QStringLiteral("DELETE FROM Awaiting WHERE controller = ?")))
        return failed(*m_unmark, error);
    return load(db, error);
}

bool AwaitingMarks::load(const QSqlDatabase &db, QString &error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT ") + markColumns() + QStringLiteral(" FROM Awaiting")))
        return failed(query, error);
    while (query.next()) {
        Mark mark{query.value(1).toString(), query.value(2).toLongLong(), {}};
        for (int i = MarkFields; i < MarkFields + CallsDatabase::columnNames().size(); ++i)
            mark.values.append(query.value(i).toString());
        m_marks.insert(query.value(0).toString(), mark);
    }
    return true;
}

// Clears not yet written are dropped here, so their rows load again at the next open.
void AwaitingMarks::close()
{
    m_mark.reset();
    m_unmark.reset();
    m_marks.clear();
    m_cleared.clear();
}

// Null when the controller has no mark. The pointer goes into the map, so do not keep it across a
// change of the marks.
const AwaitingMarks::Mark *AwaitingMarks::find(const QString &controller) const
{
    const auto found = m_marks.constFind(controller);
    return found == m_marks.cend() ? nullptr : &found.value();
}

bool AwaitingMarks::write(const QString &controller, const Mark &mark, QString &error)
{
    // Pending deletes go first; run after the insert, they would remove the new row of a
    // controller cleared and then marked again.
    if (!writeCleared(error))
        return false;
    const QList<QVariant> fields{controller, mark.recordId, mark.row};
    for (int i = 0; i < fields.size(); ++i)
        m_mark->bindValue(i, fields[i]);
    for (int i = 0; i < CallsDatabase::columnNames().size(); ++i)
        m_mark->bindValue(MarkFields + i, CallsDatabase::boundText(mark.values.value(i)));
    return m_mark->exec() || failed(*m_mark, error);
}

void AwaitingMarks::written(const QString &controller, const Mark &mark)
{
    clearedWritten();
    m_marks.insert(controller, mark);
}

// Leaves the set as it is, so after a failure the same deletes can be repeated; deleting an absent
// row is no error.
bool AwaitingMarks::writeCleared(QString &error)
{
    for (const QString &controller : std::as_const(m_cleared)) {
        m_unmark->bindValue(0, controller);
        if (!m_unmark->exec())
            return failed(*m_unmark, error);
    }
    return true;
}

// Returns the mark's row, or -1 when there was none, in which case no delete is queued.
qint64 AwaitingMarks::clear(const QString &controller)
{
    const auto found = m_marks.constFind(controller);
    if (found == m_marks.cend())
        return -1;
    const qint64 row = found->row;
    m_marks.erase(found);
    m_cleared.insert(controller);
    return row;
}
