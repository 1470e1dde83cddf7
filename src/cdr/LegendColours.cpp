/*
 * Keeps the colour of each SIM slot as decimal text in the settings file, which is opened anew for
 * every read and write.
 */
#include "cdr/LegendColours.h"

#include "model/AppPaths.h"
#include "model/SettingsKeys.h"
#include "model/XmlSettings.h"

namespace LegendColours {

namespace {

constexpr qint64 Largest = 0xFFFFFF;

QString key(int slot)
{
    return SettingsKeys::STA::ColourPrefix + QString::number(slot);
}

XmlSettings settings()
{
    XmlSettings store;
    store.Open(AppPaths::settingsFile());
    return store;
}

} // namespace

unsigned fromText(const QString &text, int slot)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // An empty text fails the conversion and so gives the default too, as does 16777216, one above
    // the largest colour. Slots count from 1, the defaults from 0.
    if (!ok || value < 0 || value > Largest)
        return SettingsKeys::STA::ColourDefaults.at(slot - 1);
    return unsigned(value);
}

unsigned read(int slot)
{
    return fromText(settings().ReadValue(SettingsKeys::STA::Section, key(slot)), slot);
}

bool write(int slot, unsigned colour)
{
    return settings().WriteValue(SettingsKeys::STA::Section, key(slot), QString::number(colour));
}

} // namespace LegendColours
