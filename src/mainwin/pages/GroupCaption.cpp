/*
 * Turns the two digits of a group into its caption and its table key, and lists its members' port
 * numbers.
 */
#include "mainwin/pages/GroupCaption.h"

#include "model/GroupSelectionWriter.h"
#include "model/PortName.h"

QString GroupCaption::groupName(int g1, int g2)
{
    const QString number =
        g1 == 0 ? QString::number(g2) : QString::number(g1) + QString::number(g2);
    return QStringLiteral("Groups ") + number;
}

QString GroupCaption::portListKey(int g1, int g2)
{
    // A leading zero is kept: digits 0 and 5 give "PRT05", while the caption reads "Groups 5".
    return QStringLiteral("PRT") + QString::number(g1) + QString::number(g2);
}

QString GroupCaption::memberPorts(const MGroupTable &groups, int g1, int g2)
{
    QString ports;
    const QStringList members = GroupSelectionWriter::GetGroupMembers(groups, portListKey(g1, g2));
    for (const QString &key : members)
        ports += QString::number(PortName::number(0, 0, key)) + QStringLiteral(", ");
    return ports;
}
