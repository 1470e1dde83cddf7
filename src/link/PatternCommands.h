#pragma once

#include "link/CommandPattern.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The commands of one pattern: nested loops over its indexes, index 0 outermost, each pass
// giving head, prefix, value and suffix of each index, then the tail. Given the lines of a file
// (combined mode), each pass also takes the next line after the tail, whose blanks at either
// end are then removed, and the generation ends when the lines are used up.
class PatternCommands
{
public:
    // fileLines: the file's lines in combined mode, null for a pattern alone.
    explicit PatternCommands(const CommandPattern &pattern, const QStringList *fileLines = nullptr);

    // False when the pattern fails: a line break or NUL in a text the commands are made of, an
    // End for index 0 missing (pattern alone) or unreadable, a value beyond 16 bits, or more
    // commands than a load takes. failure() says which.
    bool generate();
    const QStringList &commands() const { return m_commands; }
    QString failure() const { return m_failure; }

private:
    struct Index
    {
        qint16 start = 0;
        qint16 end = 0;
        qint16 step = 0;
        QString prefix;
        QString suffix;
    };

    bool readIndexes();
    bool readIndex(int i);
    bool boundedOrFail();
    bool run(int level, const QString &built);
    bool yield(const QString &built);
    bool fail(const QString &reason);
    static qint64 passes(const Index &index);

    const CommandPattern &m_pattern;
    const QStringList *m_lines;
    QString m_head;
    QString m_tail;
    QList<Index> m_indexes;
    QStringList m_commands;
    qsizetype m_nextLine = 0;
    bool m_linesUsedUp = false;
    QString m_failure;
};
