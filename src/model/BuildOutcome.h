#pragma once

#include <QString>

// What a settings builder made of a page: the command to queue, or the one notice to show and
// the input that gets the focus after it. A refused page carries no command; a failure the
// operator cannot mend carries neither a command nor a notice.
struct BuildOutcome
{
    QString command;
    QString message;
    QString title;
    int field = -1; // the builder's own numbering of its inputs
    int row = -1;   // the interval of a time box

    bool ok() const { return !command.isEmpty(); }

    static BuildOutcome refused(const QString &message, int field, int row = -1);
    static BuildOutcome refused(const QString &message, const QString &title, int field);
    static BuildOutcome made(const QString &command) { return BuildOutcome{command, {}, {}}; }
};
