// kelvane-cli write: the template over what each logger holds, the window's input checks, the
// write, and a read-back that compares every written setting; with --all every attached
// logger at once, each on a thread of its own.
#include "cli/cli_commands.h"
#include "cli/exit_codes.h"
#include "cli/printable_text.h"
#include "cli/provisioning/interrupt_flag.h"
#include "cli/provisioning/logger_provisioning.h"
#include "cli/write_all_exit_code.h"
#include "cli/write_template.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <future>

namespace {

QJsonObject resultJson(const ProvisionResult& result, const QString& templatePath) {
    QJsonObject object{{"deviceId", result.deviceId},
                       {"path", result.candidate.path},
                       {"template", templatePath},
                       {"result", !result.passed()  ? "failed"
                                  : result.verified ? "verified"
                                                    : "written"}};
    if (!result.passed()) {
        object.insert("failedStep", result.failedStep);
        object.insert("message", result.message);
        object.insert("exitCode", result.exitCode);
    }
    return object;
}

int writeOne(const CliRun& run, const LoggerCandidate& candidate, const ProvisionPlan& plan,
             const QString& templatePath) {
    const ProvisionResult result = provisionLogger(run, candidate, plan);
    if (!result.passed()) {
        // The logger by its ID once the read found it, else by its node.
        const QString logger = result.deviceId.isEmpty() ? candidate.path : result.deviceId;
        run.io.error(
            QStringLiteral("%1: %2").arg(printableText(logger), printableText(result.message)));
    }
    if (run.json) {
        run.io.print(QString::fromUtf8(
            QJsonDocument(resultJson(result, templatePath)).toJson(QJsonDocument::Indented)));
    }
    return result.exitCode;
}

// Every logger on a thread of its own, so the waits of one never hold up another. The exit
// code follows writeAllExitCode.
int writeAll(const CliRun& run, const std::vector<LoggerCandidate>& loggers,
             const ProvisionPlan& plan, const QString& templatePath) {
    std::vector<std::future<ProvisionResult>> running;
    running.reserve(loggers.size());
    for (const LoggerCandidate& candidate : loggers) {
        running.push_back(std::async(std::launch::async, [&run, &plan, candidate] {
            ProvisionResult result = provisionLogger(run, candidate, plan);
            if (!run.json) {
                run.io.print(resultLine(result));
            }
            return result;
        }));
    }
    QJsonArray results;
    int passed = 0;
    std::vector<int> codes;
    for (std::future<ProvisionResult>& future : running) {
        const ProvisionResult result = future.get();
        results.append(resultJson(result, templatePath));
        codes.push_back(result.exitCode);
        passed += result.passed() ? 1 : 0;
    }
    const int total = static_cast<int>(loggers.size());
    if (run.json) {
        run.io.print(QString::fromUtf8(QJsonDocument(results).toJson(QJsonDocument::Indented)));
    } else {
        run.io.print(QStringLiteral("%1 of %2 %3, %4 failed\n")
                         .arg(passed)
                         .arg(loggerCount(total))
                         .arg(plan.verify ? "written and verified" : "written")
                         .arg(total - passed));
    }
    return writeAllExitCode(codes);
}

} // namespace

int runWrite(const CliRun& run, const WriteOptions& options, SecretBox& secrets) {
    const Outcome<WriteTemplate> loaded =
        loadWriteTemplate(run.io, options.templatePath, options.passwordFile, secrets);
    if (!loaded) {
        run.io.error(loaded.error());
        return ExitBadInput;
    }
    const Selection selection = selectLoggers(run, options.device, options.all);
    if (selection.exitCode != ExitDone) {
        return selection.exitCode;
    }
    // A first Ctrl-C lets every write in progress run to its end; a second stops each at its
    // next command.
    const InterruptFlag interrupt(
        "kelvane-cli: finishing the write in progress; Ctrl-C again stops it at its next "
        "command\n");
    const ProvisionPlan plan{loaded->settings, QFileInfo(options.templatePath).fileName(),
                             options.verify, run.progress && !options.all,
                             [&interrupt] { return interrupt.stopNow(); }};
    if (options.all) {
        return writeAll(run, selection.loggers, plan, options.templatePath);
    }
    return writeOne(run, selection.loggers.front(), plan, options.templatePath);
}
