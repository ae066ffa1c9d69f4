// The window's audit records: the reason asked first where the settings file wants one, the
// record of each command that changes a logger, the records an earlier start left begun, and the
// dialog that reads the trail.
#include "app/main_dlg.h"
#include "link/connection_manager.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "ui_text/language.h"

#include <QLineEdit>

#ifdef KELVANE_AUDIT_TRAIL
#include "app/audit/audit_trail_dialog.h"
#endif

// Collects what the audit trail holds about a change to a logger. The reason, the window's last
// kept reading and the device ID on show go into WindowChangeFacts, and recordedJob wraps a
// command's job so that the recorder reaches it inside its CommandEnv. A command the user turns
// down is recorded without a job. keepReading must have run earlier for the facts to carry that
// reading as their before state.
std::optional<QString> MainDlg::askChangeReason() {
    if (!ctx_.audit.requireReason) {
        // Empty text means that no reason was wanted, while nullopt means stop, so callers must
        // test the optional and not the text.
        return QString();
    }
    const std::optional<QString> reason =
        ctx_.dialogs.askText(getString("HINT"), tr("The reason for this change to the logger, "
                                                   "kept in the audit trail:"));
    if (!reason || reason->trimmed().isEmpty()) {
        ctx_.trace.line(QStringLiteral("no reason given, nothing sent"));
        return std::nullopt;
    }
    return reason->trimmed();
}

WindowChangeFacts MainDlg::changeFacts(const QString& action, const QString& reason) const {
    WindowChangeFacts facts;
    facts.action = action;
    facts.deviceId = deviceIdEntry->text();
    facts.reason = reason;
    facts.before = lastReading_;
    return facts;
}

// Run this while the entries and the context still belong to the logger just read, because it
// copies them as they stand.
void MainDlg::keepReading(const CommandOutcome& outcome) {
    LoggerReading reading;
    reading.deviceId = deviceIdEntry->text();
    reading.deviceTime = deviceTimeEntry->text();
    reading.deviceMode = ctx_.deviceMode;
    reading.link = outcome.link.value_or(LinkKind::Hid);
    reading.record = ctx_.settingData;
    lastReading_ = reading;
}

MainDlg::WindowJob MainDlg::recordedJob(WindowChangeFacts facts, WindowJob job) {
    return [this, facts = std::move(facts), job = std::move(job)](const CommandEnv& env) {
        // The change is local to the run, so it stays alive until the job that uses its recorder
        // has returned.
        WindowChange change(ctx_.audit, ctx_.clock, facts);
        CommandEnv recorded = env;
        recorded.recordChange = change.recorder(ctx_.link);
        return job(recorded);
    };
}

void MainDlg::recordDeclined(const MaintenanceCommand& command) {
    WindowChangeFacts facts = changeFacts(QString::fromUtf8(command.word), QString());
    const std::vector<LoggerCandidate> attached = ctx_.link.attachedLoggers();
    // With none or several attached, nothing tells which logger was meant, so the node is left
    // unset.
    if (attached.size() == 1) {
        facts.node = attached.front().path;
    }
    WindowChange change(ctx_.audit, ctx_.clock, facts);
    if (const std::optional<QString> failure = change.recordDeclined(QStringLiteral("declined"))) {
        ctx_.dialogs.showError(getString("HINT"), notRecordedText(*failure));
    }
}

void MainDlg::sayUnreadableSettings() {
    if (ctx_.audit.settingsRefusal.isEmpty()) {
        return;
    }
    const QString& refusal = ctx_.audit.settingsRefusal;
    ctx_.trace.line(QStringLiteral("settings: %1").arg(refusal));
    ctx_.dialogs.showError(getString("HINT"),
                           tr("%1.\nUntil then the window records no change to a logger, and so "
                              "sends none.")
                               .arg(refusal.front().toUpper() + refusal.sliced(1)));
}

void MainDlg::endAbandonedRecords() {
    // A failure here only goes to the trace; no box opens.
    if (const std::optional<QString> failure = endAbandonedChanges(ctx_.audit, ctx_.clock)) {
        ctx_.trace.line(QStringLiteral("audit trail: %1").arg(*failure));
    }
}

#ifdef KELVANE_AUDIT_TRAIL
void MainDlg::showAuditTrail() {
    if (auditTrailDialog_ == nullptr) {
        auditTrailDialog_ =
            new AuditTrailDialog(rootDlg.get(), ctx_.dialogs, ctx_.clock, ctx_.audit);
    }
    if (auditTrailDialog_->isVisible()) {
        auditTrailDialog_->raise();
        auditTrailDialog_->activateWindow();
        return;
    }
    auditTrailDialog_->show();
}
#endif
