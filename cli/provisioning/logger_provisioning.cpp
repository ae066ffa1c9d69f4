#include "cli/provisioning/logger_provisioning.h"

#include "cli/change_log.h"
#include "cli/cli_commands.h"
#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "cli/logger_session.h"
#include "cli/settings_view.h"
#include "commands/write_sequence.h"
#include "seams/printable_text.h"
#include "settings/input_check.h"
#include "templates/template_sections.h"

namespace {

// The settings to send: what the logger holds, the template's settings over it, then the
// input checks of the window over the whole, which store each value as Save to Device would.
// A serial read does not bring the stop-button flag and templates do not hold it, so over
// serial the flag goes out as the settings record's default (disabled), as from the window's
// unchanged form.
struct PreparedWrite {
    SETTINGDATA record;
    std::optional<InputRejection> rejection;
};

PreparedWrite prepareWrite(const SETTINGDATA& held, const TemplateSettings& settings,
                           Trace& trace) {
    SETTINGDATA merged = held;
    settings.applyTo(merged);
    PreparedWrite prepared{merged, std::nullopt};
    prepared.rejection = checkFormInput(formInputFromRecord(merged), prepared.record, trace);
    return prepared;
}

// The input check's message on one line, without the full stop that would end its box, so
// that more can follow it.
QString rejectionText(const InputRejection& rejection) {
    if (rejection.message.isEmpty()) {
        return QStringLiteral("a temperature limit is empty");
    }
    QString text = rejection.message.simplified();
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('!'))) {
        text.chop(1);
    }
    return text;
}

// Why the checks stopped the write. A password the template leaves the logger is the
// logger's own, not the template's.
QString rejectionMessage(const InputRejection& rejection, const ProvisionPlan& plan) {
    if (rejection.field == InputField::PdfPassword && !plan.settings.carriesPassword) {
        return QStringLiteral("the logger's own PDF password, which %1 leaves it, does not pass "
                              "the checks (%2); nothing was sent. Give a password with "
                              "--pdf-password-file FILE, or clear it with --clear-pdf-password")
            .arg(plan.templateName, rejectionText(rejection));
    }
    return QStringLiteral("%1: %2; nothing was sent")
        .arg(plan.templateName, rejectionText(rejection));
}

// The reading with `record` in place of the settings it read.
LoggerReading withRecord(LoggerReading reading, const SETTINGDATA& record) {
    reading.record = record;
    return reading;
}

ProvisionResult failed(ProvisionResult result, int exitCode, const QString& kind, const char* step,
                       const QString& message) {
    result.exitCode = exitCode;
    result.failureKind = kind;
    result.failedStep = QString::fromLatin1(step);
    result.message = message;
    return result;
}

// Reads every setting over a session of its own; the failure text when it did not work.
struct Reading {
    ReadResult result;
    QString failure;
};

// Stopped by `stopNow`, the reading ends at its next command with ExitInterrupted.
Reading readOnce(const CliRun& run, const LoggerCandidate& candidate,
                 const std::function<void(const CommandProgress&)>& progress,
                 const std::function<bool()>& stopNow) {
    LoggerSession session(run.backend, candidate, run.trace);
    Reading reading;
    reading.result = readLoggerQuietly(run, session, reading.failure, progress, stopNow);
    return reading;
}

// "SIM0003: writing 5 of 9" for each command sent, the logger by its device ID once known.
class LoggerSteps {
  public:
    LoggerSteps(const CliRun& run, const LoggerCandidate& candidate, bool shown)
        : run_(run), who_(candidate.path), shown_(shown) {}

    void knowAs(const QString& deviceId) {
        if (!deviceId.isEmpty()) {
            who_ = deviceId;
        }
    }

    std::function<void(const CommandProgress&)> listener(const QString& doing) const {
        if (!shown_) {
            return {};
        }
        return [this, doing](const CommandProgress& where) {
            if (where.stage == CommandProgress::Stage::Step) {
                run_.io.note(QStringLiteral("%1: %2 %3 of %4")
                                 .arg(printableText(who_), doing)
                                 .arg(where.step)
                                 .arg(where.steps));
            }
        };
    }

  private:
    const CliRun& run_;
    QString who_;
    bool shown_;
};

// A logger whose change went out: when its audit record could not be ended, that is its
// failure, the logger's own ending (if any) kept in the message.
ProvisionResult withRecordEnding(ProvisionResult result, const LoggerChange& change, bool verify) {
    const std::optional<UnendedRecord> unended = change.unended();
    if (!unended) {
        return result;
    }
    if (result.passed()) {
        result.failedStep = QStringLiteral("record");
        result.message = QStringLiteral("%1, but its audit record could not be ended (%2)")
                             .arg(verify ? "written and verified" : "written", unended->cause);
    } else {
        result.message +=
            QStringLiteral("; its audit record could not be ended either (%1)").arg(unended->cause);
    }
    result.exitCode = ExitRecordNotEnded;
    result.failureKind = QStringLiteral("record-not-ended");
    result.auditFailure = unended->auditFailure;
    return result;
}

} // namespace

ProvisionResult provisionLogger(const CliRun& run, const LoggerCandidate& candidate,
                                const ProvisionPlan& plan) {
    ProvisionResult result;
    result.candidate = candidate;
    const int steps = plan.verify ? 3 : 2;
    const auto step = [&](int number, const QString& what) {
        if (plan.showSteps) {
            run.step(number, steps, what);
        }
    };

    LoggerSteps loggerSteps(run, candidate, plan.showLoggerSteps);
    step(1, QStringLiteral("reading %1").arg(candidate.path));
    const Reading before =
        readOnce(run, candidate, loggerSteps.listener(QStringLiteral("reading")), plan.stopNow);
    if (before.result.exitCode == ExitInterrupted) {
        return failed(result, ExitInterrupted, QStringLiteral("interrupted"), "read",
                      QStringLiteral("stopped before anything was sent"));
    }
    if (before.result.exitCode != ExitDone) {
        return failed(result, before.result.exitCode, before.result.failureKind, "read",
                      before.failure);
    }
    result.deviceId = before.result.reading.deviceId;
    loggerSteps.knowAs(result.deviceId);
    result.deviceMode = before.result.reading.deviceMode;
    const QString& deviceMode = before.result.reading.deviceMode;

    const PreparedWrite prepared =
        prepareWrite(before.result.reading.record, plan.settings, run.trace);
    LoggerChange change(*plan.changes, plan.action, candidate);
    change.knowLogger(result.deviceId, settingsJson(before.result.reading, true),
                      settingsJson(withRecord(before.result.reading, prepared.record), true));
    change.knowRunLog(plan.runLog);
    // A write that ends before anything is sent is recorded here; the write sequence records
    // the others.
    const auto unsent = [&](Ending ending, int exitCode, const QString& kind, const char* stage,
                            const QString& message) {
        if (!change.recordUnsent(ending, message)) {
            return failed(result, ExitAudit, QStringLiteral("audit"), stage,
                          QStringLiteral("the audit trail could not be written; nothing was sent"));
        }
        return failed(result, exitCode, kind, stage, message);
    };
    if (prepared.rejection) {
        return unsent(Ending::InvalidInput, ExitBadInput, QStringLiteral("bad-input"), "check",
                      rejectionMessage(*prepared.rejection, plan));
    }
    result.sent = prepared.record;

    const auto stopped = [&plan] { return plan.stopNow && plan.stopNow(); };
    if (stopped()) {
        return unsent(Ending::Interrupted, ExitInterrupted, QStringLiteral("interrupted"), "write",
                      QStringLiteral("stopped before anything was sent"));
    }
    // The change goes out; the result is that of its record's ending too.
    const auto writeAndReadBack = [&]() -> ProvisionResult {
        step(2, QStringLiteral("writing %1 (%2)").arg(result.deviceId, candidate.path));
        CommandOutcome written;
        {
            LoggerSession writing(run.backend, candidate, run.trace);
            CommandEnv env =
                writing.env({}, plan.stopNow, loggerSteps.listener(QStringLiteral("writing")));
            env.recordChange = change.recorder(!plan.verify);
            written = writeDevice(env, {prepared.record, deviceMode});
            change.reportUnended(written);
            if (!written.done()) {
                change.finish(std::nullopt, written);
                return failed(result, exitCodeFor(written), failureKindFor(written), "write",
                              failureText(written));
            }
        }

        if (plan.verify && stopped()) {
            change.finish(std::nullopt, written);
            return failed(result, ExitInterrupted, QStringLiteral("interrupted"), "verify",
                          QStringLiteral("written, but stopped before the read-back"));
        }
        if (plan.verify) {
            step(3, QStringLiteral("reading back %1").arg(result.deviceId));
            const Reading after = readOnce(
                run, candidate, loggerSteps.listener(QStringLiteral("reading back")), plan.stopNow);
            change.finish(after.result.exitCode == ExitDone
                              ? std::optional(settingsJson(after.result.reading, true))
                              : std::nullopt,
                          written);
            if (after.result.exitCode == ExitInterrupted) {
                // Every setting went out; what the logger holds was not compared.
                return failed(result, ExitInterrupted, QStringLiteral("interrupted"), "verify",
                              QStringLiteral("written; the read-back was stopped"));
            }
            if (after.result.exitCode != ExitDone) {
                // Gone after its write, the logger counts as a link lost, not as none found.
                const bool gone = after.result.exitCode == ExitNotFound;
                return failed(result, gone ? ExitLogger : after.result.exitCode,
                              gone ? QStringLiteral("link-lost") : after.result.failureKind,
                              "verify", after.failure);
            }
            if (const std::optional<QString> difference = firstDifference(
                    candidate.link, deviceMode, prepared.record, after.result.reading)) {
                return failed(result, ExitLogger, QStringLiteral("not-verified"), "verify",
                              QStringLiteral("written but %1").arg(*difference));
            }
            result.verified = true;
        }
        return result;
    };
    return withRecordEnding(writeAndReadBack(), change, plan.verify);
}

QString resultLine(const ProvisionResult& result) {
    const QString deviceId =
        result.deviceId.isEmpty() ? QStringLiteral("-") : printableText(result.deviceId);
    const QString path = printableText(result.candidate.path);
    if (result.passed()) {
        return QStringLiteral("PASS  %1  %2\n").arg(deviceId, path);
    }
    return QStringLiteral("FAIL  %1  %2  %3: %4\n")
        .arg(deviceId, path, result.failedStep, printableText(result.message));
}

QJsonObject resultJson(const ProvisionResult& result) {
    QJsonObject object = versioned({
        {"deviceId", result.deviceId.isEmpty() ? QJsonValue() : QJsonValue(result.deviceId)},
        {"link", linkName(result.candidate.link)},
        {"path", result.candidate.path},
        {"result", !result.passed()  ? "failed"
                   : result.verified ? "verified"
                                     : "written"},
    });
    if (!result.passed()) {
        QJsonObject error = result.exitCode == ExitRecordNotEnded
                                ? recordNotEndedJson(result.auditFailure, result.message)
                                : errorJson(result.failureKind, result.exitCode, result.message);
        error.insert("step", result.failedStep);
        object.insert("error", error);
    }
    return object;
}
