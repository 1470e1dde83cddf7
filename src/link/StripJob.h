#pragma once

#include <QString>

// The status strip's jobs. A job is started by its key; while it runs, g_PROG_MOD holds its
// code, which its step and end events carry; every write-type job ("write", "file", "backup")
// runs on the write timer whatever its code, and its mode (g_FILE_LOAD) decides which lines
// acknowledge it.
namespace StripJob {

// The keys StartProgress takes.
inline const QString Connecting = QStringLiteral("connecting");
inline const QString Connected = QStringLiteral("connected");
inline const QString Receive = QStringLiteral("receive");
inline const QString Disconnect = QStringLiteral("disconnect");
inline const QString Logon = QStringLiteral("logon");
inline const QString Write = QStringLiteral("write");
inline const QString File = QStringLiteral("file");
inline const QString Backup = QStringLiteral("backup");

// Job codes (g_PROG_MOD). A write-type job takes its caller's code: Write for settings writes,
// command files, backups and restores, Dial for the test-call dial, Unnamed when none is given.
inline constexpr int ConnectCode = 0;
inline constexpr int LogonCode = 1;
inline constexpr int ReceiveCode = 2;
inline constexpr int WriteCode = 3;
inline constexpr int UnnamedCode = 5;
inline constexpr int DialCode = 7;

// The step timers; only these four ever tick. Timer 4 is the bar's own, stopped by every end.
inline constexpr int ConnectTimer = 0;
inline constexpr int LogonTimer = 1;
inline constexpr int ReceiveTimer = 2;
inline constexpr int WriteTimer = 3;
inline constexpr int BarTimer = 4;

// Job modes of a write-type job (g_FILE_LOAD).
inline constexpr int SettingsWriteMode = 0;
inline constexpr int CommandFileMode = 1;
inline constexpr int BackupMode = 2;

} // namespace StripJob

// The panels of the status strip, by key.
namespace StripPanel {

inline const QString Connect = QStringLiteral("connect");
inline const QString Time = QStringLiteral("time");
inline const QString Ready = QStringLiteral("ready");
inline const QString Progres = QStringLiteral("progres");

} // namespace StripPanel

// The pictures of the strip's panels, by name; the widget paints them.
namespace StripPicture {

inline const QString Connected = QStringLiteral("connected");
inline const QString Disconnected = QStringLiteral("disconnected");

// One frame of the job animation in the "ready" panel.
inline QString animation(int frame)
{
    return QStringLiteral("animate%1").arg(frame);
}

} // namespace StripPicture
