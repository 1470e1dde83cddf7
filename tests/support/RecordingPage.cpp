/*
 * Logs ShowData with its key and first three indexes, which must exist.
 */
#include "RecordingPage.h"

void RecordingPage::ShowData(const QString &sKey, const QList<int> &andx)
{
    calls << QStringLiteral("ShowData %1 %2%3%4").arg(sKey).arg(andx[0]).arg(andx[1]).arg(andx[2]);
}
