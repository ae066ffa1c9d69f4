#pragma once

#include <QString>
#include <QStringList>

// The file name of the logger's udev rule.
inline constexpr auto kUdevRuleFileName = "70-kelvane-logger.rules";

// The folders udev reads rules from, relative to the root ("etc/udev/rules.d", ...).
QStringList udevRuleFolders();

// The path of the installed logger rule below `sysRoot`, or the empty text when none of the
// rule folders holds it.
QString findInstalledUdevRule(const QString& sysRoot);
