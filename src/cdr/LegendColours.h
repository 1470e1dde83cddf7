#pragma once

#include <QString>

// The SIM activity chart's legend colours (0x00BBGGRR) of SIM slots 1 to 4, kept in Setting.xml.
namespace LegendColours {

// A stored text that is not a whole number 0 to 0xFFFFFF gives the slot's default.
unsigned fromText(const QString &text, int slot);
unsigned read(int slot);
// False when the settings file could not be saved.
bool write(int slot, unsigned colour);

} // namespace LegendColours
