#include "ui_text/tool_version.h"

QString toolVersion() {
    return QStringLiteral(KELVANE_VERSION);
}

QString toolHomePage() {
    return QStringLiteral("https://github.com/kelvane/kelvane-config-tool");
}

QString toolFaultReports() {
    return QStringLiteral("https://github.com/kelvane/kelvane-config-tool/issues");
}
