/*
 * Works out a port's number from its board and position: key "MOD23" gives (2 - 1) * 4 + 3 = 7.
 */
#include "model/PortName.h"

#include "model/NumberText.h"

int PortName::number(int x, int y, const QString &key)
{
    if (!key.isEmpty()) {
        x = static_cast<int>(NumberText::value(key.mid(3, 1)));
        y = static_cast<int>(NumberText::value(key.mid(4, 1)));
    }
    return (x - 1) * 4 + y;
}

QString PortName::text(const QString &key)
{
    return QStringLiteral("Port ") + QString::number(number(0, 0, key));
}
