#pragma once

#include <QString>

// What the read and write pumps tell the operator, word for word.
inline const QString NotConnected =
    QStringLiteral("the gateway not connected, you must to connect first.");
inline const QString CheckConnection =
    QStringLiteral("Can't get data from the gateway, please check your connection!.");
inline const QString GoOn =
    QStringLiteral("Can't get data from the gateway,Press Yes button to continue!.");
