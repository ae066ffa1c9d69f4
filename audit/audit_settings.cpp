/*
 * Finds the per-user INI file and reads from it the text that names the audit store and the flag
 * that asks for a reason. The file's kind is checked before QSettings touches it, and a key that
 * is absent leaves an empty text or false.
 */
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

Outcome<AuditSettings> readAuditSettings(const QString& file) {
    // A missing file passes this check, and QSettings then simply yields no values.
    if (Status kind = regularFileOrAbsent(
            QCoreApplication::translate("AuditTrail", "the settings file"), file);
        !kind) {
        return kind.failure();
    }
    const QSettings settings(file, QSettings::IniFormat);
    AuditSettings read;
    const QVariant database = settings.value(QStringLiteral("audit/database"));
    // An unquoted value with a comma reads as a list; its parts are joined again by commas.
    read.database = database.typeId() == QMetaType::QStringList
                        ? database.toStringList().join(QLatin1Char(','))
                        : database.toString();
    read.requireReason = settings.value(QStringLiteral("audit/requireReason"), false).toBool();
    return read;
}
