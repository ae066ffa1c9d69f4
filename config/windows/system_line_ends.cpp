/*
 * Expects bare line feeds: each one becomes CR LF, whatever stands before it.
 */
#include "config/system_line_ends.h"

QString withSystemLineEnds(QString text) {
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}
