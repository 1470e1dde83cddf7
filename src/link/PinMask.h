#pragma once

#include <QString>

// The debug view and its saved logs never show a SIM's PIN: the PIN field of a SIM
// command or answer is shown as "****". Forwarded lines, backups and the parser keep
// the real value.
class PinMask
{
public:
    static QString masked(const QString &line);
};
