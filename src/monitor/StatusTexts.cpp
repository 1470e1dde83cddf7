/*
 * Looks up the display text for a status code in one fixed table. SimStatusUpdater uses it for
 * messages and tooltips, and a code without an entry gives an empty optional, which several of its
 * steps treat as a reason to stop. The table is not changed after it is built, so lookups do not
 * affect each other.
 */
#include "monitor/StatusTexts.h"

#include <QHash>

namespace {

// Being local to the function, the table is built on first use and does not depend on the
// initialisation order of other globals.
const QHash<QString, QString> &table()
{
    // SimStatusUpdater uses the results for "20", "23", "24" and "26" without a check, so these
    // keys must stay. It also compares messages with the texts of "3" and "4" to count calls, so a
    // change to either must be made there too.
    static const QHash<QString, QString> texts{
        {QStringLiteral("26"), QStringLiteral("SIM ABSENCE")},
        {QStringLiteral("27"), QStringLiteral("PIN RIGHT")},
        {QStringLiteral("28"), QStringLiteral("PIN2 RIGHT")},
        {QStringLiteral("29"), QStringLiteral("Required PIN CODE")},
        {QStringLiteral("30"), QStringLiteral("Required PIN2 CODE")},
        {QStringLiteral("31"), QStringLiteral("Required PUK CODE")},
        {QStringLiteral("32"), QStringLiteral("Required PUK2 CODE")},
        {QStringLiteral("33"), QStringLiteral("PIN CODE absent")},
        {QStringLiteral("34"), QStringLiteral("PIN2 CODE absent")},
        {QStringLiteral("35"), QStringLiteral("PIN CODE wrong")},
        {QStringLiteral("36"), QStringLiteral("PIN2 CODE wrong")},
        {QStringLiteral("37"), QStringLiteral("SIM LOCK is required")},
        {QStringLiteral("38"), QStringLiteral("NETWORK PERSONALIZATION is required")},
        {QStringLiteral("39"), QStringLiteral("SIM failure")},
        {QStringLiteral("40"), QStringLiteral("SIM ready")},
        {QStringLiteral("1"), QStringLiteral("RING MS")},
        {QStringLiteral("2"), QStringLiteral("DIAL ISDN")},
        {QStringLiteral("3"), QStringLiteral("CONNECTING")},
        {QStringLiteral("4"), QStringLiteral("MS CONNECTED")},
        {QStringLiteral("5"), QStringLiteral("CLEAR ISDN")},
        {QStringLiteral("6"), QStringLiteral("DISCONNECTED MS")},
        {QStringLiteral("7"), QStringLiteral("BUSY MS")},
        {QStringLiteral("8"), QStringLiteral("BUSY ISDN")},
        {QStringLiteral("9"), QStringLiteral("DIAL ISDN")},
        {QStringLiteral("10"), QStringLiteral("REJECTED-OUT OF SERVICE")},
        {QStringLiteral("11"), QStringLiteral("EMERGENCY CALLS ONLY")},
        {QStringLiteral("12"), QStringLiteral("ISDN CONNECTED")},
        {QStringLiteral("13"), QStringLiteral("ERROR GSM")},
        {QStringLiteral("20"), QStringLiteral("REGITRATION DENIED")},
        {QStringLiteral("21"), QStringLiteral("Network ID")},
        {QStringLiteral("22"), QStringLiteral("REGISTRATION")},
        {QStringLiteral("23"), QStringLiteral("REGISTERED")},
        {QStringLiteral("24"), QStringLiteral("UNREGISTERED")},
    };
    return texts;
}

} // namespace

std::optional<QString> StatusTexts::text(const QString &code)
{
    // The key must match exactly, as no trimming or number conversion takes place.
    const auto found = table().constFind(code);
    if (found == table().constEnd())
        return std::nullopt;
    return *found;
}
