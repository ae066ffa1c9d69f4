#include "audit/audit_settings.h"

#include "audit/store_location.h"
#include "files/file_kind.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

QString defaultSettingsFile() {
#ifdef _WIN32
    return defaultStoreFolder() + QStringLiteral("/settings.ini");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kelvane-config-tool/settings.ini");
#endif
}

QString clockRuleWord(ClockRule rule) {
    return rule == ClockRule::Refuse ? QStringLiteral("refuse") : QStringLiteral("warn");
}

namespace {

const QString databaseKey = QStringLiteral("audit/database");
const QString reasonKey = QStringLiteral("audit/requireReason");
const QString clockKey = QStringLiteral("audit/clockRule");

// The warning on a key that nothing reads: QSettings gives "section/key", and "key" for one
// before the first section.
QString unknownKeyWarning(const QString& what, const QString& file, const QString& key) {
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        return QCoreApplication::translate("AuditTrail",
                                           "%1 %2: the key %3 stands outside the [audit] "
                                           "section and is not read")
            .arg(what, file, key);
    }
    const QString section = key.first(slash);
    if (section != QLatin1String("audit")) {
        return QCoreApplication::translate("AuditTrail",
                                           "%1 %2: the section [%3] is unknown and is not read "
                                           "(its key %4); the audit trail's keys go in [audit]")
            .arg(what, file, section, key.sliced(slash + 1));
    }
    return QCoreApplication::translate("AuditTrail",
                                       "%1 %2: the key %3 in [audit] is unknown and is not read; "
                                       "the known keys are database, requireReason and clockRule")
        .arg(what, file, key.sliced(slash + 1));
}

} // namespace

Outcome<AuditSettings> readAuditFile(const QString& what, const QString& file) {
    if (Status kind = regularFileOrAbsent(what, file); !kind) {
        return kind.failure();
    }
    const QSettings settings(file, QSettings::IniFormat);
    // A file there that cannot be read is refused rather than taken for one that sets nothing:
    // an unreadable policy must not loosen the rules.
    if (settings.status() != QSettings::NoError) {
        return Failure{QCoreApplication::translate(
                           "AuditTrail", "%1 %2 cannot be read; make it readable or remove it")
                           .arg(what, file)};
    }
    AuditSettings read;
    // Each key as spelt in the file: where QSettings reads INI keys without regard to case
    // (Windows), `[Audit]` still sets nothing.
    for (const QString& key : settings.allKeys()) {
        const QVariant value = settings.value(key);
        if (key == databaseKey) {
            // An unquoted value with a comma reads as a list; its parts are joined again.
            read.database = value.typeId() == QMetaType::QStringList
                                ? value.toStringList().join(QLatin1Char(','))
                                : value.toString();
        } else if (key == reasonKey) {
            read.requireReason = value.toBool();
        } else if (key == clockKey) {
            const QString word = value.toString().trimmed();
            if (word == QLatin1String("warn")) {
                read.clockRule = ClockRule::Warn;
            } else if (word == QLatin1String("refuse")) {
                read.clockRule = ClockRule::Refuse;
            } else {
                return Failure{QCoreApplication::translate(
                                   "AuditTrail", "%1 %2 sets clockRule to \"%3\"; write "
                                                 "clockRule=warn or clockRule=refuse in [audit]")
                                   .arg(what, file, word)};
            }
        } else {
            read.warnings.append(unknownKeyWarning(what, file, key));
        }
    }
    return read;
}

Outcome<AuditSettings> readAuditSettings(const QString& file) {
    return readAuditFile(QCoreApplication::translate("AuditTrail", "the settings file"), file);
}
