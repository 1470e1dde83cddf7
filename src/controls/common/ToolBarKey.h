#pragma once

#include <QString>

// The keys of the main window's toolbar buttons, in lower case as the page dispatcher compares
// them.
namespace ToolBarKey {

inline const QString Connect = QStringLiteral("connect");
inline const QString Main = QStringLiteral("main");
inline const QString Isdn = QStringLiteral("isdn");
inline const QString System = QStringLiteral("system");
inline const QString Calls = QStringLiteral("call");
inline const QString Groups = QStringLiteral("groups");
inline const QString TestCall = QStringLiteral("hst");
inline const QString TimeSlots = QStringLiteral("tsl");
inline const QString Debug = QStringLiteral("dbg");
inline const QString Monitor = QStringLiteral("sim");
inline const QString Exit = QStringLiteral("exit");

} // namespace ToolBarKey
