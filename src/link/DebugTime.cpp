/*
 * Builds the time text from the system locale's long format.
 */
#include "link/DebugTime.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

QString DebugTime::timeOfDay()
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    // "HH:mm:ss t" becomes "HH:mm:ss"; trimming below covers a leading zone.
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return locale.toString(QTime::currentTime(), format.trimmed());
}
