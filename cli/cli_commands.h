#pragma once

#include "cli/cli_run.h"
#include "cli/settings_view.h"
#include "commands/command_env.h"

#include <QString>
#include <functional>
#include <optional>

class SecretBox;

struct ReadOptions {
    std::optional<QString> device;
    std::optional<QString> output; // a template file to write
    bool showPassword = false;
    bool leavePasswordOut = false; // the template carries no PDF password
};

struct WriteOptions {
    QString templatePath;
    std::optional<QString> device;
    bool all = false;
    bool verify = true;
    std::optional<QString> passwordFile; // the PDF password in place of the template's
    bool clearPassword = false;          // the logger's PDF password is cleared
};

struct ProvisionOptions {
    QString templatePath;
    QString logPath;
    std::optional<int> count;            // end after this many loggers
    std::optional<QString> passwordFile; // the PDF password in place of the template's
    bool clearPassword = false;          // each logger's PDF password is cleared
    bool logByteOrderMark = false;       // a new run log starts with a UTF-8 byte-order mark
};

struct MaintenanceCommand;

int runList(const CliRun& run);
int runRead(const CliRun& run, const ReadOptions& options, SecretBox& secrets);
int runWrite(const CliRun& run, const WriteOptions& options, SecretBox& secrets);
int runProvision(const CliRun& run, const ProvisionOptions& options, SecretBox& secrets);
// A maintenance command as its row says. One that asks first (restore, mode2) changes the
// logger: unless `confirmed` (--yes) it asks and goes on only on "y"; with nobody to ask it
// refuses (ExitUsage) and says why.
int runMaintenance(const CliRun& run, const MaintenanceCommand& command,
                   const std::optional<QString>& device, bool confirmed);

// Reads every setting of one logger; the exit code and, when it is 0, the reading.
class LoggerSession;
struct ReadResult {
    int exitCode = 0;
    QString failureKind; // json_output.h, when the exit code is not 0
    LoggerReading reading;
};
ReadResult readLogger(const CliRun& run, LoggerSession& session);
// The same without printing: `failure` says why when the exit code is not 0; `progress`, when
// set, hears each step of the read; `stopNow`, when set and true, stops the read at its next
// command (ExitInterrupted).
ReadResult readLoggerQuietly(const CliRun& run, LoggerSession& session, QString& failure,
                             const std::function<void(const CommandProgress&)>& progress = {},
                             const std::function<bool()>& stopNow = {});
