#include "link/PinMask.h"

#include "link/AnswerFields.h"

namespace {
const QString Mask = QStringLiteral("****");
} // namespace

QString PinMask::masked(const QString &line)
{
    if (!line.startsWith(u"A_SIM") && !line.startsWith(u"C_SIM")) {
        return line;
    }
    // f2 of the data part, found the way the field split finds it.
    const qsizetype first = line.indexOf(u',', AnswerFields::WordLength + 1);
    const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);
    if (second < 0) {
        return line;
    }
    qsizetype end = line.indexOf(u',', second + 1);
    if (end < 0) {
        end = line.size();
    }
    if (end == second + 1) {
        return line;
    }
    return line.left(second + 1) + Mask + line.mid(end);
}
