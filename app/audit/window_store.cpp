/*
 * Works out which store the window uses, giving either its location or a failure whose translated
 * texts say where the name came from and why it was refused.
 */
#include "app/audit/window_store.h"

#include <QCoreApplication>

AuditOutcome<StoreLocation> windowStoreLocation(const WindowAudit& audit) {
    // Tested before audit.store is used, so that an unreadable settings file cannot lead to some
    // other store being opened unnoticed.
    if (!audit.settingsRefusal.isEmpty()) {
        return AuditFailure{AuditFailure::Kind::CannotOpen,
                            QCoreApplication::translate("AuditTrail", "named by the settings file"),
                            audit.settingsRefusal};
    }
    const std::optional<StoreLocation> location = StoreLocation::chosen({}, {}, audit.store);
    if (!location) {
        return AuditFailure{
            AuditFailure::Kind::CannotOpen,
            QCoreApplication::translate("AuditTrail", "named by KELVANE_AUDIT_DB or the "
                                                      "settings file's audit/database"),
            QCoreApplication::translate("AuditTrail",
                                        "it is neither the path of an SQLite file "
                                        "nor postgresql://USER@HOST[:PORT]/DATABASE")};
    }
    return *location;
}
