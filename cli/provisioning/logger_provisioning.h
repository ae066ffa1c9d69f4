#pragma once

#include "cli/cli_run.h"
#include "settings/settings_record.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

class ChangeLog;
class TemplateSettings;

// One logger set up from a template: read, checked, written and read back.
struct ProvisionResult {
    int exitCode = 0;
    LoggerCandidate candidate;
    QString deviceId;
    QString deviceMode;  // the model prefix the read found
    QString failedStep;  // "read", "check", "write", "verify" or "record" when the exit code is
                         // not 0
    QString message;     // why it failed
    QString failureKind; // json_output.h, when the exit code is not 0
    // ExitRecordNotEnded: the audit failure's kind ("locked", "connection-lost", ...); the
    // failure has been told on standard error with what the logger has taken.
    QString auditFailure{};
    std::optional<SETTINGDATA> sent; // the settings sent, once they passed the checks
    bool verified = false;

    bool passed() const { return exitCode == 0; }
};

struct ProvisionPlan {
    const TemplateSettings& settings;
    QString templateName;
    bool verify = true;
    bool showSteps = false; // progress lines for each step
    // When set and true, the logger is left at once, at the next command of its read, write
    // or read-back, its link closed (a second Ctrl-C).
    std::function<bool()> stopNow{};
    // Progress lines that name the logger, for several written at once: "SIM0003: writing 5
    // of 9", one for each command sent.
    bool showLoggerSteps = false;
    // Where each change is recorded, as which action ("write", "provision"), and the run log
    // the records go with (none for write).
    const ChangeLog* changes = nullptr;
    QString action = QStringLiteral("write");
    QString runLog{};
};

// Reads the logger, takes the template's settings over what it holds (the stop-button flag
// and the start time stay the logger's), runs the window's input checks over them, writes
// them, and reads them back to compare every setting written. Stopped by the plan's stopNow,
// it fails with ExitInterrupted and a message that says which settings were sent. A change whose
// audit record could not be ended fails with ExitRecordNotEnded, whatever else its ending, and
// is told on standard error with what the logger has taken. Prints nothing else but progress;
// safe to run for several loggers at once, each on a thread of its own.
ProvisionResult provisionLogger(const CliRun& run, const LoggerCandidate& candidate,
                                const ProvisionPlan& plan);

// One line for a finished logger: PASS or FAIL, device ID, path, and the failing step with
// its cause; what came from the logger with its control characters written out.
QString resultLine(const ProvisionResult& result);

// The same as a JSON object of docs/json.md: device ID, link, path, result and, for a failure,
// its error with the failing step.
QJsonObject resultJson(const ProvisionResult& result);
