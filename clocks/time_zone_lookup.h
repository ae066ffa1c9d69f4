#pragma once

#include <QString>
#include <optional>

// The index in tzShowValue of the zone whose code equals `tzstring` exactly (character for
// character: no trimming, so "800\r\n", "+800" or "0800" match nothing), the first one when
// several would. The single character "0" also matches the UTC zone "000" (index 14). No
// value when nothing matches, the empty text included.
std::optional<int> zoneIndexForCode(const QString& tzstring);

// The text of the box shown for a zone code that matches no zone: "Unknown time zone: "
// followed by the code as received. The box is titled with getString("HINT").
QString unknownTimeZoneText(const QString& tzstring);
