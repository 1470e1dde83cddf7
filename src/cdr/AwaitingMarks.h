#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlDatabase;
class QSqlQuery;

// The call records stored but not yet confirmed by the gateway, at most one per controller, in
// the table Awaiting of the calls database beside table CDR. Each mark holds the record's id and
// fields, so a record the gateway sends again is known also after a restart of the console or
// once its row has been exported. The marks are held here as the table holds them; the table
// changes only inside the caller's transactions.
class AwaitingMarks
{
public:
    struct Mark
    {
        QString recordId;
        qint64 row = 0; // the row of table CDR it marks; 0 when that row left the file
        QStringList values;
    };

    AwaitingMarks();
    ~AwaitingMarks();
    AwaitingMarks(const AwaitingMarks &) = delete;
    AwaitingMarks &operator=(const AwaitingMarks &) = delete;

    // On an open connection: the table made when missing, its marks read, the statements
    // prepared. False with the database's error text.
    bool open(const QSqlDatabase &db, QString &error);
    void close();

    const Mark *find(const QString &controller) const;
    const QHash<QString, Mark> &all() const { return m_marks; }
    bool hasCleared() const { return !m_cleared.isEmpty(); }

    // Inside the caller's transaction: the marks cleared since leave the table and controller's
    // mark replaces any it had. Nothing here changes until written() says the transaction holds.
    bool write(const QString &controller, const Mark &mark, QString &error);
    void written(const QString &controller, const Mark &mark);
    // Inside the caller's transaction: the marks cleared since leave the table.
    bool writeCleared(QString &error);
    void clearedWritten() { m_cleared.clear(); }

    // Forgets controller's mark here at once; the table loses it with the next write. A mark
    // left in the file by a crash can only match a record the gateway has already dropped, which
    // it never sends again. The row it marked, -1 when controller had none.
    qint64 clear(const QString &controller);

private:
    bool load(const QSqlDatabase &db, QString &error);

    QHash<QString, Mark> m_marks;
    QSet<QString> m_cleared;
    std::unique_ptr<QSqlQuery> m_mark;
    std::unique_ptr<QSqlQuery> m_unmark;
};
