#pragma once

#include <QString>

// How the console reaches the gateway: the link object's modes and the connection dialog's
// results ("ERR" when the dialog was cancelled or closed).
namespace LinkMode {

inline const QString Serial = QStringLiteral("COM");
inline const QString Network = QStringLiteral("NET");
inline const QString Cancelled = QStringLiteral("ERR");

} // namespace LinkMode
