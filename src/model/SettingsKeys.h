#pragma once

#include <QString>

#include <array>

// The sections and keys of the settings files, with the defaults their readers apply to an
// empty value. Setting.xml holds the configuration, Data.xml the history lists.
namespace SettingsKeys {

// Setting.xml, the connection settings.
namespace IPConfig {
inline const QString Section = QStringLiteral("IPConfig");
inline const QString Auto = QStringLiteral("Auto");       // "1": connect at start-up
inline const QString Startup = QStringLiteral("startup"); // "1": autostart entry
inline const QString RecMode = QStringLiteral("RecMode"); // "Work only with monitor", 0 or 1
inline const QString LastCon = QStringLiteral("LastCon"); // the last link: 0 serial, 1 TCP
inline const QString CComNum = QStringLiteral("CComNum"); // the serial device
inline const QString NetPort = QStringLiteral("NetPort");
inline const QString IP = QStringLiteral("IP");
inline const QString LastConSerial = QStringLiteral("0");
inline const QString LastConNetwork = QStringLiteral("1");
} // namespace IPConfig

// Setting.xml, the call-record settings the main window edits for the call-record download.
namespace CDRConfig {
inline const QString Section = QStringLiteral("CDRConfig");
inline const QString DateFormat = QStringLiteral("DateFormat");
inline const QString DownLimit = QStringLiteral("DownLimit");
inline const QString Header = QStringLiteral("Header"); // no default written at start-up
inline const QString Mode = QStringLiteral("Mode");
inline const QString Max = QStringLiteral("Max");
inline const QString Path = QStringLiteral("Path"); // default: the data folder
inline const QString Format = QStringLiteral("Format");
inline const QString DateFormatDefault = QStringLiteral("0");
inline const QString DownLimitDefault = QStringLiteral("0");
inline constexpr int HeaderDefault = 1;
inline const QString ModeDefault = QStringLiteral("0");
inline const QString MaxDefault = QStringLiteral("1000");
inline const QString FormatDefault = QStringLiteral("0");
} // namespace CDRConfig

// Setting.xml, the monitor's port-state colours: decimal 0x00BBGGRR texts.
namespace Colors {
inline const QString Section = QStringLiteral("Colors");
inline const QString PortActive = QStringLiteral("PORT_ACTIVE");
inline const QString PortNotActive = QStringLiteral("PORT_NOT_ACTIVE");
inline const QString PortConnected = QStringLiteral("PORT_CONNECTED");
inline const QString PortProblem = QStringLiteral("PORT_PROBLEM");
inline const QString PortActiveDefault = QStringLiteral("12251024");
inline const QString PortNotActiveDefault = QStringLiteral("12238992");
inline const QString PortConnectedDefault = QStringLiteral("8840850");
inline const QString PortProblemDefault = QStringLiteral("1101823");
} // namespace Colors

// Data.xml, the history lists of the history combo boxes.
namespace History {
inline const QString HostSection = QStringLiteral("IPSave");
inline const QString DebugFilterSection = QStringLiteral("DBGFilter");
inline const QString DebugFilterDefault = QStringLiteral("I_ALR*,25*|A_CDR*|C_CDR*");
} // namespace History

// Setting.xml, the network-forward server: the peers it serves (comma-separated addresses).
namespace NetForward {
inline const QString Section = QStringLiteral("NetForward");
inline const QString AllowedPeers = QStringLiteral("AllowedPeers");
inline const QString AllowedPeersDefault = QStringLiteral("127.0.0.1,::1");
} // namespace NetForward

// Setting.xml, the test-call credential: a salted PBKDF2-SHA256 hash, hex texts; no default.
namespace HST {
inline const QString Section = QStringLiteral("HST");
inline const QString Salt = QStringLiteral("Salt");
inline const QString Iterations = QStringLiteral("Iterations");
inline const QString Hash = QStringLiteral("Hash");
} // namespace HST

// Setting.xml, the dialer's four stored numbers "number0".."number3"; empty by default.
namespace DTMF {
inline const QString Section = QStringLiteral("DTMF");
inline const QString NumberPrefix = QStringLiteral("number");
} // namespace DTMF

// Setting.xml, the SIM activity chart's legend colours of SIM slots 1 to 4: "COL1".."COL4",
// decimal 0x00BBGGRR texts; red, green, yellow and blue by default.
namespace STA {
inline const QString Section = QStringLiteral("STA");
inline const QString ColourPrefix = QStringLiteral("COL");
inline constexpr std::array<unsigned, 4> ColourDefaults{0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000};
} // namespace STA

} // namespace SettingsKeys
