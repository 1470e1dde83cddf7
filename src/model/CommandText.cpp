/*
 * Scans for characters that would split or end a command line, stopping at the first.
 */
#include "model/CommandText.h"

bool CommandText::unsafe(const QString &text)
{
    for (const QChar c : text) {
        if (c == u',' || c == u'\r' || c == u'\n' || c == QChar(u'\0'))
            return true;
    }
    return false;
}
