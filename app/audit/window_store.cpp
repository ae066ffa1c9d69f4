#include "app/audit/window_store.h"

#include "audit/audit_policy.h"

#include <QCoreApplication>

namespace {

AuditFailure unreadableSettings(const WindowAudit& audit) {
    return AuditFailure{AuditFailure::Kind::CannotOpen,
                        QCoreApplication::translate("AuditTrail", "named by the settings file"),
                        audit.settingsRefusal};
}

AuditFailure unreadableStore() {
    return AuditFailure{
        AuditFailure::Kind::CannotOpen,
        QCoreApplication::translate("AuditTrail", "named by KELVANE_AUDIT_DB or the "
                                                  "settings file's audit/database"),
        QCoreApplication::translate("AuditTrail", "it is neither the path of an SQLite file "
                                                  "nor postgresql://USER@HOST[:PORT]/DATABASE")};
}

AuditPolicy policyOf(const WindowAudit& audit) {
    AuditPolicy policy;
    policy.file = audit.policyFile;
    policy.rules.database = audit.policyStore;
    return policy;
}

} // namespace

AuditOutcome<StoreLocation> windowStoreLocation(const WindowAudit& audit) {
    if (!audit.settingsRefusal.isEmpty()) {
        return unreadableSettings(audit);
    }
    if (audit.store.isEmpty()) {
        if (const std::optional<StoreLocation> location = storeForReading(policyOf(audit))) {
            return *location;
        }
        return AuditFailure{AuditFailure::Kind::CannotOpen, audit.policyFile,
                            QCoreApplication::translate(
                                "AuditTrail", "the policy file names no audit store that can be "
                                              "read")};
    }
    const std::optional<StoreLocation> location = StoreLocation::parse(audit.store);
    if (!location) {
        return unreadableStore();
    }
    return *location;
}

AuditOutcome<StoreLocation> windowChangeStoreLocation(const WindowAudit& audit) {
    if (!audit.settingsRefusal.isEmpty()) {
        return unreadableSettings(audit);
    }
    std::optional<StoreLocation> named;
    if (!audit.store.isEmpty()) {
        named = StoreLocation::parse(audit.store);
        if (!named) {
            return unreadableStore();
        }
    }
    const Outcome<StoreLocation> store =
        storeForChanges(policyOf(audit), named, audit.storeNamedBy);
    if (!store) {
        return AuditFailure{AuditFailure::Kind::Failed,
                            named ? named->displayName() : audit.policyFile, store.error()};
    }
    return *store;
}
