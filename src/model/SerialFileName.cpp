/*
 * Builds file paths from a gateway's serial number, which enters a name only after reduce; an
 * empty result selects the fixed names instead.
 */
#include "model/SerialFileName.h"

#include "model/AppPaths.h"

#include <QDir>

namespace {

// The ranges are spelled out because QChar's own letter and digit tests also accept characters
// outside ASCII.
bool keeps(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u'_';
}

} // namespace

// Characters are replaced one for one, so the cut made first still holds afterwards: "AB/1.2"
// becomes "AB_1_2".
QString SerialFileName::reduce(const QString &serial)
{
    QString reduced = serial.left(MaxLength);
    for (QChar &c : reduced) {
        if (!keeps(c)) {
            c = u'_';
        }
    }
    return reduced;
}

QString SerialFileName::CDRDatabasePath(const QString &serial)
{
    const QString name = reduce(serial);
    if (name.isEmpty()) {
        return QDir(AppPaths::programFolder()).filePath(QStringLiteral("CDR_NO_ESN.db"));
    }
    return QDir(AppPaths::dataFolder())
        .filePath(QStringLiteral("CDR") + name + QStringLiteral(".db"));
}

QString SerialFileName::GroupsFilePath(const QString &serial)
{
    const QString name = reduce(serial);
    const QDir data(QStringLiteral("Data"));
    if (name.isEmpty()) {
        return data.filePath(QStringLiteral("groups.grp"));
    }
    return data.filePath(QStringLiteral("groups") + name + QStringLiteral(".dat"));
}
