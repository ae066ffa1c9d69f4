#include "app/window_change.h"

#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"

QString linkNode(const ConnectionManager& link) {
    if (link.deviceType() == LinkKind::Hid && link.hidDevice() != nullptr) {
        return link.hidDevice()->openedPath();
    }
    return link.ser() != nullptr ? link.ser()->name() : QString();
}

#ifdef KELVANE_AUDIT_TRAIL
#include "app/audit/window_store.h"
#include "audit/audit_policy.h"
#include "audit/audit_settings.h"
#include "readings/settings_json.h"
#include "recording/change_trail.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace {

TrailPlace trailPlace(const WindowAudit& audit, Clock& clock) {
    AuditOutcome<StoreLocation> location = windowChangeStoreLocation(audit);
    if (!location) {
        return {{}, audit.keyFolder, &clock, location.failure()};
    }
    return {*location, audit.keyFolder, &clock};
}

AuditEntry windowEntry(const WindowChangeFacts& facts) {
    AuditEntry entry;
    entry.frontEnd = QStringLiteral("window");
    entry.action = facts.action;
    entry.deviceId = facts.deviceId;
    entry.node = facts.node;
    entry.reason = facts.reason;
    return entry;
}

// What the last read found counts only where the command talks to the logger it read: the
// same node, the window not having seen it go since. Elsewhere the record names the node alone.
void keepToReadLogger(WindowChangeFacts& facts) {
    if (facts.readNode.isEmpty() || facts.readNode != facts.node) {
        facts.deviceId.clear();
        facts.before.reset();
    }
}

} // namespace

WindowAudit WindowAudit::ofThisUser() {
    return fromFiles(machinePolicyFile(), defaultSettingsFile(),
                     qEnvironmentVariable("KELVANE_AUDIT_DB"));
}

WindowAudit WindowAudit::fromFiles(const QString& policyFile, const QString& settingsFile,
                                   const QString& environment) {
    const Outcome<AuditPolicy> policy = readAuditPolicy(policyFile);
    if (!policy) {
        return {{}, {}, false, policy.error()};
    }
    const Outcome<AuditSettings> settings = readAuditSettings(settingsFile);
    if (!settings) {
        return {{}, {}, false, settings.error()};
    }
    WindowAudit audit;
    audit.store = environment.isEmpty() ? settings->database : environment;
    audit.storeNamedBy =
        environment.isEmpty()
            ? QCoreApplication::translate("AuditTrail", "audit/database in %1").arg(settingsFile)
            : QStringLiteral("KELVANE_AUDIT_DB");
    audit.requireReason = reasonRequired(*policy, *settings);
    audit.policyFile = policy->file;
    audit.policyStore = policy->rules.database;
    audit.clockRule = ::clockRule(*policy, *settings);
    audit.warnings = policy->rules.warnings + settings->warnings;
    return audit;
}

struct WindowChange::State {
    RecordedChange change;
    WindowChangeFacts facts;
};

WindowChange::WindowChange(const WindowAudit& audit, Clock& clock, WindowChangeFacts facts)
    : state_(std::make_unique<State>(
          State{RecordedChange(trailPlace(audit, clock), windowEntry(facts)), facts})) {}

WindowChange::~WindowChange() = default;

ChangeRecorder WindowChange::recorder(const ConnectionManager& link) {
    ChangeRecorder inner = state_->change.recorder();
    return {.begin =
                [this, &link, begin = inner.begin](LinkKind kind) {
                    WindowChangeFacts& facts = state_->facts;
                    if (facts.node.isEmpty()) {
                        facts.node = linkNode(link);
                        state_->change.knowNode(facts.node);
                    }
                    keepToReadLogger(facts);
                    state_->change.knowDevice(facts.deviceId);
                    if (facts.sent) {
                        facts.sent->deviceId = facts.deviceId;
                    }
                    if (facts.sent) {
                        facts.sent->link = kind;
                        facts.sent->path = facts.node;
                        state_->change.setSettings(facts.before ? settingsJson(*facts.before, true)
                                                                : QJsonObject(),
                                                   settingsJson(*facts.sent, true));
                    }
                    return begin(kind);
                },
            .end = inner.end};
}

std::optional<QString> WindowChange::recordDeclined(const QString& cause) {
    keepToReadLogger(state_->facts);
    state_->change.knowDevice(state_->facts.deviceId);
    return state_->change.recordUnsent(LinkKind::Hid, AuditEnding::Declined, cause);
}

std::optional<QString> endAbandonedChanges(const WindowAudit& audit, Clock& clock) {
    return endAbandonedRecords(trailPlace(audit, clock));
}

#else
// A build without the audit trail (no Qt SQL): the commands run and nothing records them.

WindowAudit WindowAudit::ofThisUser() {
    return {};
}

WindowAudit WindowAudit::fromFiles(const QString&, const QString&, const QString&) {
    return {};
}

struct WindowChange::State {};

WindowChange::WindowChange(const WindowAudit&, Clock&, WindowChangeFacts) {}
WindowChange::~WindowChange() = default;

ChangeRecorder WindowChange::recorder(const ConnectionManager&) {
    return {};
}

std::optional<QString> WindowChange::recordDeclined(const QString&) {
    return std::nullopt;
}

std::optional<QString> endAbandonedChanges(const WindowAudit&, Clock&) {
    return std::nullopt;
}
#endif
