/*
 * Tries the rule folders in list order and returns the first hit, so that order decides which of
 * several copies is reported.
 */
#include "cli/doctor/doctor_udev_rule.h"

#include <QDir>
#include <QFileInfo>

QStringList udevRuleFolders() {
    // No leading slash: filePath returns an absolute name unchanged and would ignore sysRoot.
    return {QStringLiteral("etc/udev/rules.d"), QStringLiteral("usr/lib/udev/rules.d"),
            QStringLiteral("lib/udev/rules.d"), QStringLiteral("usr/local/lib/udev/rules.d")};
}

QString findInstalledUdevRule(const QString& sysRoot) {
    for (const QString& folder : udevRuleFolders()) {
        const QString path =
            QDir(sysRoot).filePath(folder + QLatin1Char('/') + QLatin1String(kUdevRuleFileName));
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}
