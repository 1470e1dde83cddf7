/*
 * Moves the four colour texts between a settings file and memory. Loading checks each text on its
 * own, so one bad entry leaves the other three as stored, while saving writes the texts as they
 * are. The same check guards the conversion to a number.
 */
#include "monitor/MonitorColors.h"

#include "model/SettingsKeys.h"
#include "model/XmlSettings.h"

namespace {

constexpr unsigned MaxColour = 0xFFFFFF;

QString readColour(const XmlSettings &settings, const QString &key, const QString &fallback)
{
    const QString stored = settings.ReadValue(SettingsKeys::Colors::Section, key);
    return MonitorColors::isColourText(stored) ? stored : fallback;
}

} // namespace

MonitorColors MonitorColors::defaults()
{
    namespace C = SettingsKeys::Colors;
    return {C::PortActiveDefault, C::PortNotActiveDefault, C::PortConnectedDefault,
            C::PortProblemDefault};
}

MonitorColors MonitorColors::load(const QString &settingsPath)
{
    namespace C = SettingsKeys::Colors;
    XmlSettings settings;
    settings.Open(settingsPath);
    const MonitorColors fallback = defaults();
    return {readColour(settings, C::PortActive, fallback.active),
            readColour(settings, C::PortNotActive, fallback.notActive),
            readColour(settings, C::PortConnected, fallback.connected),
            readColour(settings, C::PortProblem, fallback.problem)};
}

bool MonitorColors::save(const QString &settingsPath) const
{
    namespace C = SettingsKeys::Colors;
    XmlSettings settings;
    settings.Open(settingsPath);
    bool saved = settings.WriteValue(C::Section, C::PortActive, active);
    // The write stands before && so that it runs even when an earlier one failed; with the
    // operands swapped, one failure would skip the keys after it.
    saved = settings.WriteValue(C::Section, C::PortNotActive, notActive) && saved;
    saved = settings.WriteValue(C::Section, C::PortConnected, connected) && saved;
    return settings.WriteValue(C::Section, C::PortProblem, problem) && saved;
}

bool MonitorColors::isColourText(const QString &text)
{
    // At most eight digits means at most 99999999, which fits an unsigned, so toUInt() below
    // cannot overflow.
    if (text.isEmpty() || text.size() > 8)
        return false;
    for (const QChar c : text) {
        // A sign, a space or a hex prefix fails here; leading zeros pass, so "00000255" counts as
        // 255.
        if (c < u'0' || c > u'9')
            return false;
    }
    return text.toUInt() <= MaxColour;
}

unsigned MonitorColors::value(const QString &text)
{
    return isColourText(text) ? text.toUInt() : 0;
}
