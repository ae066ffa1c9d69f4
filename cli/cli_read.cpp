// kelvane-cli list and read.
#include "cli/cli_commands.h"
#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "cli/logger_session.h"
#include "cli/platform_conventions.h"
#include "clocks/time_zone_lookup.h"
#include "commands/read_sequence.h"
#include "files/read_only_file.h"
#include "link/logger_name.h"
#include "seams/clock.h"
#include "seams/printable_text.h"
#include "templates/template_file.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Keeps what a read puts on screen in the window, the logger's clock with the moments it was
// asked for and came; warns of a zone the table does not know.
std::function<void(const ReadEvent&)> keepReadEvents(LoggerReading& reading, const CliIo& io,
                                                     Clock& clock) {
    // The closure holds references to all three arguments, so it must not outlive them.
    // readLoggerQuietly keeps to this by using it for a single readDevice call.
    return [&reading, &io, &clock](const ReadEvent& event) {
        switch (event.kind) {
        case ReadEvent::Kind::DeviceId:
            reading.deviceId = event.text;
            return;
        case ReadEvent::Kind::DeviceTime:
            reading.deviceTime = event.text;
            // The two moments bracket the logger's answer: the event brings when the question went
            // out, and the clock is read here, as the answer comes in.
            reading.deviceTimeAskedAt = event.askedAt;
            reading.deviceTimeReadAt = clock.nowUtc();
            return;
        // A read has no use for the start time here, so the event is dropped; the case is listed
        // so that the switch names every kind it meets.
        case ReadEvent::Kind::StartTime:
            return;
        case ReadEvent::Kind::UnknownZone:
            io.warning(printableText(unknownTimeZoneText(event.text)));
            return;
        }
    };
}

// Why the template cannot be saved at `path`, when it is a read-only file: said before the
// logger is read, in the command line's words.
std::optional<QString> readOnlyTarget(const QString& path) {
    // This finds a read-only file and no other obstacle. Whatever else stops the save shows up
    // after the read, when saveTemplateFile fails.
    if (!isReadOnlyFile(path)) {
        return std::nullopt;
    }
    return QStringLiteral("cannot save the template %1: Permission denied (the file is "
                          "read-only); make it writable or give another name with --output; "
                          "nothing was read")
        .arg(path);
}

} // namespace

// The speaking form of readLoggerQuietly: it does the same read, then puts a failure into the
// report and on standard error. Callers therefore just pass on the exit code and print nothing
// more.
ReadResult readLogger(const CliRun& run, LoggerSession& session) {
    QString failure;
    ReadResult result = readLoggerQuietly(run, session, failure);
    if (result.exitCode != ExitDone) {
        // The logger by its ID once the read got that far, else by its node.
        const QString logger =
            result.reading.deviceId.isEmpty() ? session.candidate().path : result.reading.deviceId;
        run.io.report->failure(result.failureKind);
        run.io.error(QStringLiteral("%1: %2").arg(printableText(logger), printableText(failure)));
    }
    return result;
}

// Prints no failure itself, so that a caller can word it in its own way. On failure it fills
// `failure`, the exit code and the failure kind; on success `failure` stays as the caller left it.
// What was read before a failure remains in the result, which is how readLogger can name the
// logger by its ID. Warnings of an unknown time zone still go straight to run.io.
ReadResult readLoggerQuietly(const CliRun& run, LoggerSession& session, QString& failure,
                             const std::function<void(const CommandProgress&)>& progress,
                             const std::function<bool()>& stopNow) {
    ReadResult result;
    result.reading.link = session.candidate().link;
    result.reading.path = session.candidate().path;
    // The event handler writes into result.reading while the record and the device mode are filled
    // through the second argument, so result has to exist before the call and stay in place until
    // it returns.
    const CommandOutcome outcome = readDevice(
        session.env(keepReadEvents(result.reading, run.io, run.backend.clock()), stopNow, progress),
        {result.reading.record, result.reading.deviceMode});
    if (!outcome.done()) {
        result.exitCode = exitCodeFor(outcome);
        result.failureKind = failureKindFor(outcome);
        failure = failureText(outcome);
    }
    return result;
}

int runList(const CliRun& run) {
    const std::vector<LoggerCandidate> candidates =
        listCandidates(run.backend.hid(), run.backend.serial());
    if (candidates.empty()) {
        run.io.error(QStringLiteral(
            "no logger found: plug it in, check the cable, or run \"kelvane-cli doctor\""));
        // With --json standard output still gets a valid, empty array, so a script can parse it
        // even though the exit code is ExitNotFound.
        if (run.json) {
            run.io.print(QStringLiteral("[]\n"));
        }
        return ExitNotFound;
    }
    QJsonArray array;
    int number = 0;
    for (const LoggerCandidate& candidate : candidates) {
        // Counted up before use, so the steps run from 1: with three loggers, [1/3] to [3/3].
        run.step(++number, static_cast<int>(candidates.size()),
                 QStringLiteral("asking %1 for its device ID").arg(candidate.path));
        // Each logger is asked in turn, in a session of its own. One that does not answer gives an
        // empty ID and stays in the list, and the command still ends with ExitDone.
        const QString deviceId = identify(run, candidate);
        if (run.json) {
            QJsonObject object{
                {"jsonVersion", kJsonVersion},
                {"index", candidate.index},
                {"link", linkName(candidate.link)},
                {"path", candidate.path},
                {candidate.link == LinkKind::Hid ? "ids" : "description", candidate.detail},
                {"deviceId", deviceId.isEmpty() ? QJsonValue() : deviceId},
                {"shortName", loggerShortName(candidate)},
                {"name", loggerName(candidate, deviceId)}};
            array.append(object);
        } else {
            // The name as the window's logger question gives it, then the path, the ID pair or
            // port description and the device ID that --device takes.
            run.io.print(QStringLiteral("%1  %2  %3  %4  %5\n")
                             .arg(candidate.index)
                             .arg(printableText(loggerName(candidate, deviceId)),
                                  printableText(candidate.path), printableText(candidate.detail),
                                  deviceId.isEmpty() ? QStringLiteral("(no answer)")
                                                     : printableText(deviceId)));
        }
    }
    // The objects are gathered and printed as one array after the last logger has been asked,
    // whereas the plain rows appear one by one as the answers come.
    if (run.json) {
        run.io.print(jsonText(array));
    }
    return ExitDone;
}

int runRead(const CliRun& run, const ReadOptions& options, SecretBox& secrets) {
    // Tested under the name that templateFileName gives, the same one the save uses below, and
    // before any logger is looked for, so a refusal costs no read.
    if (options.output) {
        if (const std::optional<QString> refusal =
                readOnlyTarget(templateFileName(*options.output))) {
            run.io.error(*refusal);
            return ExitBadInput;
        }
    }
    const Selection selection = selectLoggers(run, options.device, false);
    if (selection.exitCode != ExitDone) {
        return selection.exitCode;
    }
    LoggerSession session(run.backend, selection.loggers.front(), run.trace);
    run.step(1, 1, QStringLiteral("reading %1").arg(session.candidate().path));
    // A failure has been printed by readLogger already; only its exit code is left to hand on.
    const ReadResult read = readLogger(run, session);
    if (read.exitCode != ExitDone) {
        return read.exitCode;
    }
    if (options.output) {
        const QString path = templateFileName(*options.output);
        // This choice is about the file alone. Whether the password shows in the printed settings
        // follows options.showPassword.
        const TemplatePassword password =
            options.leavePasswordOut ? TemplatePassword::LeftOut : TemplatePassword::Kept;
        // Saved before anything is printed: when the save fails, the command ends with
        // ExitBadInput and the settings just read do not reach standard output.
        if (const Status saved = saveTemplateFile(path, read.reading.record, secrets, password);
            !saved) {
            run.io.error(
                QStringLiteral("%1: Template file data error! (%2)").arg(path, saved.error()));
            return ExitBadInput;
        }
    }
    if (run.json) {
        QJsonObject object = jsonHead(QStringLiteral("read"), true);
        const QJsonObject settings = settingsJson(read.reading, options.showPassword);
        // The settings go in beside the head's own keys, not in an object of their own. insert()
        // replaces a value under an existing key, so a setting must not share a name with a key of
        // the head.
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            object.insert(it.key(), it.value());
        }
        if (options.output) {
            // Names the template as templateFileName gives it, which is where it was saved, not as
            // it was typed.
            object.insert("template", shownFilePath(templateFileName(*options.output)));
        }
        run.io.print(jsonText(object));
    } else if (!options.output) {
        // Reached without --json and without --output. With --output alone the template is the
        // result and no table is printed.
        run.io.print(settingsTable(settingLines(read.reading, options.showPassword)));
    }
    return ExitDone;
}
