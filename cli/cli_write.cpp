// kelvane-cli write: the template over what the logger holds, the window's input checks, the
// write, and a read-back that compares every written setting.
#include "cli/cli_commands.h"
#include "cli/exit_codes.h"
#include "cli/logger_session.h"
#include "commands/write_sequence.h"
#include "config/input_check.h"
#include "config/template_file.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace {

// The settings to send: what the logger holds, the template's settings over it (the
// stop-button flag and the start time stay the logger's), then the input checks of the
// window over the whole, which store each value as Save to Device would. A serial read does
// not bring the stop-button flag and templates do not hold it, so over serial the flag goes
// out as the settings record's default (disabled), as from the window's unchanged form.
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

QString rejectionText(const InputRejection& rejection) {
    if (!rejection.message.isEmpty()) {
        return QString(rejection.message).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return QStringLiteral("a temperature limit is empty");
}

int writeOne(const CliRun& run, const LoggerCandidate& candidate, const TemplateSettings& settings,
             const WriteOptions& options) {
    const int steps = options.verify ? 3 : 2;
    LoggerSession session(run.backend, candidate, run.trace);
    run.step(1, steps, QStringLiteral("reading %1").arg(candidate.path));
    const ReadResult before = readLogger(run, session);
    if (before.exitCode != ExitDone) {
        return before.exitCode;
    }
    const QString deviceId = before.reading.deviceId;
    const PreparedWrite prepared = prepareWrite(before.reading.record, settings, run.trace);
    if (prepared.rejection) {
        run.io.error(QStringLiteral("%1: %2; nothing was sent")
                         .arg(options.templatePath, rejectionText(*prepared.rejection)));
        return ExitBadInput;
    }

    run.step(2, steps, QStringLiteral("writing %1 (%2)").arg(deviceId, candidate.path));
    LoggerSession writing(run.backend, candidate, run.trace);
    const CommandOutcome written =
        writeDevice(writing.env(), {prepared.record, before.reading.deviceMode});
    if (!written.done()) {
        return reportFailure(run, writing, written);
    }

    bool verified = false;
    if (options.verify) {
        run.step(3, steps, QStringLiteral("reading back %1").arg(deviceId));
        LoggerSession checking(run.backend, candidate, run.trace);
        const ReadResult after = readLogger(run, checking);
        if (after.exitCode != ExitDone) {
            return after.exitCode == ExitNotFound ? ExitLogger : after.exitCode;
        }
        if (const std::optional<QString> difference = firstDifference(
                candidate.link, before.reading.deviceMode, prepared.record, after.reading.record)) {
            run.io.error(QStringLiteral("%1 (%2): written but %3")
                             .arg(deviceId, candidate.path, *difference));
            return ExitLogger;
        }
        verified = true;
    }
    if (run.json) {
        const QJsonObject result{{"deviceId", deviceId},
                                 {"path", candidate.path},
                                 {"template", options.templatePath},
                                 {"result", verified ? "verified" : "written"}};
        run.io.out << QJsonDocument(result).toJson(QJsonDocument::Indented);
    }
    return ExitDone;
}

} // namespace

int runWrite(const CliRun& run, const WriteOptions& options, SecretBox& secrets) {
    const Outcome<TemplateSettings> settings = loadTemplateFile(options.templatePath, secrets);
    if (!settings) {
        run.io.error(QStringLiteral("%1: Template file data error! (%2); nothing was sent")
                         .arg(options.templatePath, settings.error()));
        return ExitBadInput;
    }
    const Selection selection = selectLoggers(run, options.device, options.all);
    if (selection.exitCode != ExitDone) {
        return selection.exitCode;
    }
    int worst = ExitDone;
    for (const LoggerCandidate& candidate : selection.loggers) {
        const int code = writeOne(run, candidate, *settings, options);
        if (code != ExitDone && worst == ExitDone) {
            worst = code;
        }
    }
    return worst;
}
