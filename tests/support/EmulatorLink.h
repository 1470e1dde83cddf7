#pragma once

class CSpooling;
class GatewayEmulator;

// Puts the emulator on a free loopback port and brings the link up to it over TCP; false when
// either fails.
bool connectToEmulator(CSpooling &link, GatewayEmulator &gateway);
// The same over the emulator's pseudo-terminal when pty is true.
bool connectToEmulator(CSpooling &link, GatewayEmulator &gateway, bool pty);
// The same over the emulator's pseudo-terminal, opened as the serial port.
bool connectOverPty(CSpooling &link, GatewayEmulator &gateway);
