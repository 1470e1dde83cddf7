#pragma once

#include <QString>

#include <optional>

// Turns an answer the gateway gave to a backup's read into the write command
// that restores it ("A_SIM111,..." becomes "C_SIM111,..."), the line a backup
// file holds.
class BackupLineRule
{
public:
    // The restoring command of the line (without a line end). Nothing when the
    // line cannot be turned into one: a port or B-channel answer whose flags
    // field is not a number, an ISDN answer without a comma, or a data part of
    // more fields than a line holds.
    static std::optional<QString> restoreCommand(const QString &line);

private:
    static std::optional<QString> isdnCommand(const QString &line);
    static std::optional<QString> flagsCommand(const QString &word, const QString &line,
                                               int fieldCount);
};
