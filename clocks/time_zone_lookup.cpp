/*
 * Looks a zone code up by scanning the zone table from its start, and words the message for a code
 * that is not found.
 */
#include "clocks/time_zone_lookup.h"

#include "settings/time_zone_table.h"

#include <QCoreApplication>

namespace {

const QString utcCode = QStringLiteral("000");

} // namespace

std::optional<int> zoneIndexForCode(const QString& tzstring) {
    const QStringList& zones = tzShowValue();
    for (qsizetype index = 0; index < zones.size(); ++index) {
        const QString code = zoneCode(zones.at(index));
        // The "0" form is tested at each entry too, so the earliest entry that fits either way
        // wins.
        if (code == tzstring || (tzstring == QLatin1String("0") && code == utcCode)) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

QString unknownTimeZoneText(const QString& tzstring) {
    // Shown by the window in its language; kelvane-cli installs no translation.
    return QCoreApplication::translate("TimeZone", "Unknown time zone: %1").arg(tzstring);
}
