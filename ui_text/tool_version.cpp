/*
 * Returns three macros as QStrings; QStringLiteral compiles only if each expands to a string
 * literal.
 */
#include "ui_text/tool_version.h"

QString toolVersion() {
    return QStringLiteral(KELVANE_VERSION);
}

QString toolHomePage() {
    return QStringLiteral(KELVANE_HOME_PAGE);
}

QString toolFaultReports() {
    return QStringLiteral(KELVANE_FAULT_REPORTS);
}
