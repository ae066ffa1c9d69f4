/*
 * Formats the date and time fields it is given, converting no zone.
 */
#include "clocks/clock_text.h"

QString computerClockText(const QDateTime& local) {
    return local.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}
