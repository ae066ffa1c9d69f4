/*
 * Ties one command of the window to its entry in the audit trail. The facts known beforehand go in
 * at construction; the recorder then adds the node and the settings once the command has a link,
 * just before the record begins. A user's refusal is recorded without a recorder. In a build
 * without the audit trail the same functions exist but do nothing, so callers need no conditions
 * of their own.
 */
#include "app/window_change.h"

#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"

#ifdef KELVANE_AUDIT_TRAIL
#include "app/audit/window_store.h"
#include "audit/audit_settings.h"
#include "readings/settings_json.h"
#include "recording/change_trail.h"

#include <QtGlobal>

namespace {

// A store location that cannot be worked out does not stop here: the failure travels inside the
// place, for the code that uses it to report.
TrailPlace trailPlace(const WindowAudit& audit, Clock& clock) {
    AuditOutcome<StoreLocation> location = windowStoreLocation(audit);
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

// The node or port of the link that is open.
QString openNode(const ConnectionManager& link) {
    // The device is tested for null as well as the kind; without one, the serial port's name is
    // tried, and with neither the node is empty.
    if (link.deviceType() == LinkKind::Hid && link.hidDevice() != nullptr) {
        return link.hidDevice()->describe();
    }
    return link.ser() != nullptr ? link.ser()->name() : QString();
}

} // namespace

WindowAudit WindowAudit::ofThisUser() {
    const Outcome<AuditSettings> settings = readAuditSettings(defaultSettingsFile());
    if (!settings) {
        // The refusal text is kept with an empty store, so the caller can tell unreadable settings
        // from the default store.
        return {{}, {}, false, settings.error()};
    }
    const QString environment = qEnvironmentVariable("KELVANE_AUDIT_DB");
    // The environment variable wins over the settings file, but only for the store; the reason
    // rule still comes from the file. A variable set to nothing counts as unset.
    return {environment.isEmpty() ? settings->database : environment, {}, settings->requireReason};
}

struct WindowChange::State {
    RecordedChange change;
    WindowChangeFacts facts;
};

// The facts are used twice: the entry is built from them, and a copy stays in the state for the
// recorder to complete.
WindowChange::WindowChange(const WindowAudit& audit, Clock& clock, WindowChangeFacts facts)
    : state_(std::make_unique<State>(
          State{RecordedChange(trailPlace(audit, clock), windowEntry(facts)), facts})) {}

// Defined here because deleting the state needs its full type.
WindowChange::~WindowChange() = default;

ChangeRecorder WindowChange::recorder(const ConnectionManager& link) {
    ChangeRecorder inner = state_->change.recorder();
    // The function keeps `this` and a reference to the link, so both must outlive the recorder.
    return {.begin =
                [this, &link, begin = inner.begin](LinkKind kind) {
                    WindowChangeFacts& facts = state_->facts;
                    // A node given beforehand is kept; otherwise it is read from the link.
                    if (facts.node.isEmpty()) {
                        facts.node = openNode(link);
                        state_->change.knowNode(facts.node);
                    }
                    // Only a change that carries settings to send has them recorded; without an
                    // earlier reading, the "before" side is an empty object.
                    if (facts.sent) {
                        facts.sent->link = kind;
                        facts.sent->path = facts.node;
                        state_->change.setSettings(facts.before ? settingsJson(*facts.before, true)
                                                                : QJsonObject(),
                                                   settingsJson(*facts.sent, true));
                    }
                    // Called last, so the record begins with its node and settings already in
                    // place.
                    return begin(kind);
                },
            .end = inner.end};
}

std::optional<QString> WindowChange::recordDeclined(const QString& cause) {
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

// Empty, yet still defined, so that the destructor below has a complete type.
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
