/*
 * Holds the offsets in one list, built on the first call and shared by every caller through a
 * reference, and makes a code from a list entry by deleting characters, so "+5:45" gives "545".
 */
#include "settings/time_zone_table.h"

const QStringList& tzShowValue() {
    static const QStringList zones = {
        "-12:00", "-11:00", "-10:00", "-9:00",  "-8:00",  "-7:00", "-6:00", "-5:00", "-4:30",
        "-4:00",  "-3:30",  "-3:00",  "-2:00",  "-1:00",  "+0:00", "+1:00", "+2:00", "+3:00",
        "+3:30",  "+4:00",  "+4:30",  "+5:00",  "+5:30",  "+5:45", "+6:00", "+6:30", "+7:00",
        "+8:00",  "+9:00",  "+9:30",  "+10:00", "+11:00", "+12:00"};
    return zones;
}

QString zoneCode(const QString& listText) {
    QString code = listText;
    code.remove(QLatin1Char(':'));
    code.remove(QLatin1Char('+'));
    return code;
}
