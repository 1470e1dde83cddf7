/*
 * Splits a dial string into alternating entries of text and pause lengths, where a pause is a run
 * of P; entries past EntryCount are dropped.
 */
#include "monitor/DialSegments.h"

// "12PP34" gives "12", "2", "34"; "P5" gives "1", "5" and sets leadingPause.
DialSegments DialSegments::split(const QString &number)
{
    DialSegments result;
    int k = 0;
    bool pausing = false;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar ch = number.at(i);
        if (ch != u'P') {
            k += pausing ? 1 : 0;
            pausing = false;
            if (k < EntryCount) {
                result.entries[k] += ch;
            }
            continue;
        }
        if (i == 0) {
            result.leadingPause = true;
        } else if (!pausing) {
            ++k;
        }
        pausing = true;
        if (k < EntryCount) {
            result.entries[k] = QString::number(result.entries[k].toInt() + 1);
        }
    }
    return result;
}
