/*
 * Gives the string literal KELVANE_VERSION as the tool's version text.
 */
#include "cli/tool_version.h"

QString toolVersion() {
    return QStringLiteral(KELVANE_VERSION);
}
