// kelvane-cli write: the template over what each logger holds, the window's input checks, the
// write, and a read-back that compares every written setting; with --all every attached
// logger at once, each on a thread of its own.
#include "cli/change_log.h"
#include "cli/cli_commands.h"
#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "cli/platform_conventions.h"
#include "cli/provisioning/interrupt_flag.h"
#include "cli/provisioning/logger_provisioning.h"
#include "cli/write_all_exit_code.h"
#include "cli/write_template.h"
#include "seams/clock_thread.h"
#include "seams/printable_text.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <future>

namespace {

// What every write prints with --json, for one logger or many: the same object.
struct WriteReport {
    QString templatePath;
    QString passwordSource;
    bool verify = true;
};

// The error of a write whose audit records could not all be ended: the first such logger's
// audit failure, and how many there were.
QJsonObject unendedRecordsError(const std::vector<ProvisionResult>& results) {
    std::vector<const ProvisionResult*> unended;
    for (const ProvisionResult& result : results) {
        if (result.exitCode == ExitRecordNotEnded) {
            unended.push_back(&result);
        }
    }
    const QString message = results.size() == 1
                                ? results.front().message
                                : QStringLiteral("the audit records of %1 of %2 could not be ended")
                                      .arg(static_cast<int>(unended.size()))
                                      .arg(loggerCount(static_cast<int>(results.size())));
    return recordNotEndedJson(unended.empty() ? QString() : unended.front()->auditFailure, message);
}

void printWriteJson(const CliRun& run, const WriteReport& report,
                    const std::vector<ProvisionResult>& results, int exitCode) {
    QJsonObject object = jsonHead(QStringLiteral("write"), exitCode == ExitDone);
    object.insert("template", shownFilePath(report.templatePath));
    object.insert("pdfPasswordSource", report.passwordSource);
    object.insert("verify", report.verify);
    QJsonArray loggers;
    int passed = 0;
    QStringList kinds;
    for (const ProvisionResult& result : results) {
        loggers.append(resultJson(result));
        passed += result.passed() ? 1 : 0;
        if (!result.passed() && !kinds.contains(result.failureKind)) {
            kinds.append(result.failureKind);
        }
    }
    const int failed = static_cast<int>(results.size()) - passed;
    object.insert("loggers", loggers);
    object.insert("passed", passed);
    object.insert("failed", failed);
    if (exitCode == ExitRecordNotEnded) {
        object.insert("error", unendedRecordsError(results));
    } else if (exitCode != ExitDone) {
        const QString message = results.size() == 1
                                    ? results.front().message
                                    : QStringLiteral("%1 of %2 failed")
                                          .arg(failed)
                                          .arg(loggerCount(static_cast<int>(results.size())));
        object.insert("error",
                      errorJson(kinds.size() == 1 ? kinds.front() : failureKindForExit(exitCode),
                                exitCode, message));
    }
    run.io.print(jsonText(object));
}

int writeOne(const CliRun& run, const LoggerCandidate& candidate, const ProvisionPlan& plan,
             const WriteReport& report) {
    const ProvisionResult result = provisionLogger(run, candidate, plan);
    // A change written whose record could not be ended has been told already.
    const bool told = result.exitCode == ExitRecordNotEnded && result.failedStep == "record";
    if (!result.passed() && !told) {
        // The logger by its ID once the read found it, else by its node.
        const QString logger = result.deviceId.isEmpty() ? candidate.path : result.deviceId;
        run.io.error(
            QStringLiteral("%1: %2").arg(printableText(logger), printableText(result.message)));
    }
    if (run.json) {
        printWriteJson(run, report, {result}, result.exitCode);
    }
    return result.exitCode;
}

// Every logger on a thread of its own, so the waits of one never hold up another. The exit
// code follows writeAllExitCode.
int writeAll(const CliRun& run, const std::vector<LoggerCandidate>& loggers,
             const ProvisionPlan& plan, const WriteReport& report) {
    std::vector<std::future<ProvisionResult>> running;
    running.reserve(loggers.size());
    {
        const ClockHold starting(run.backend.clock());
        for (const LoggerCandidate& candidate : loggers) {
            running.push_back(startOnClock(run.backend.clock(), [&run, &plan, candidate] {
                ProvisionResult result = provisionLogger(run, candidate, plan);
                if (!run.json) {
                    run.io.print(resultLine(result));
                }
                return result;
            }));
        }
    }
    std::vector<ProvisionResult> results;
    std::vector<int> codes;
    for (std::future<ProvisionResult>& future : running) {
        results.push_back(future.get());
        codes.push_back(results.back().exitCode);
    }
    const int exitCode = writeAllExitCode(codes);
    if (run.json) {
        printWriteJson(run, report, results, exitCode);
        return exitCode;
    }
    const int total = static_cast<int>(loggers.size());
    const auto passed = static_cast<int>(
        std::count_if(results.begin(), results.end(), [](const auto& r) { return r.passed(); }));
    run.io.print(QStringLiteral("%1 of %2 %3, %4 failed\n")
                     .arg(passed)
                     .arg(loggerCount(total))
                     .arg(plan.verify ? "written and verified" : "written")
                     .arg(total - passed));
    return exitCode;
}

} // namespace

int runWrite(const CliRun& run, const WriteOptions& options, SecretBox& secrets) {
    const Outcome<WriteTemplate> loaded = loadWriteTemplate(
        run.io, options.templatePath, {options.passwordFile, options.clearPassword}, secrets);
    if (!loaded) {
        run.io.error(loaded.error());
        return ExitBadInput;
    }
    const Selection selection = selectLoggers(run, options.device, options.all);
    if (selection.exitCode != ExitDone) {
        return selection.exitCode;
    }
    const ChangeLog::Opened changes = ChangeLog::open(run);
    if (!changes.log) {
        return changes.exitCode;
    }
    // A first Ctrl-C lets every write in progress run to its end; a second stops each at its
    // next command.
    const InterruptFlag interrupt(
        options.all ? "kelvane-cli: finishing the writes in progress; Ctrl-C again stops each at "
                      "its next command\n"
                    : "kelvane-cli: finishing the write in progress; Ctrl-C again stops it at its "
                      "next command\n");
    ProvisionPlan plan{loaded->settings, QFileInfo(options.templatePath).fileName(), options.verify,
                       run.progress && !options.all, [&interrupt] { return interrupt.stopNow(); }};
    plan.showLoggerSteps = run.progress && options.all;
    plan.changes = &*changes.log;
    const WriteReport report{options.templatePath, loaded->passwordSource, options.verify};
    if (options.all) {
        return writeAll(run, selection.loggers, plan, report);
    }
    return writeOne(run, selection.loggers.front(), plan, report);
}
