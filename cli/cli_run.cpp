/*
 * Picks the loggers a command works on, and puts the end of a logger command into words and an
 * exit code. selectLoggers() lists what is attached and narrows it by index, path or device ID,
 * with identify() opening a brief session where an ID is needed. Once a command has run, its
 * CommandOutcome goes through failureText() and exitCodeFor(), which reportFailure() joins. No
 * state is kept between calls: the CliRun passed in carries the backend, the trace and the output.
 */
#include "cli/cli_run.h"

#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "cli/logger_session.h"
#include "cli/settings_sent.h"
#include "commands/read_sequence.h"
#include "seams/printable_text.h"

void CliRun::step(int number, int count, const QString& what) const {
    if (progress) {
        // `what` is filled in last, so a "%1" within a path or an ID is not taken for a place to
        // fill. With 2, 3 and "writing SIM0001" the line is "[2/3] writing SIM0001".
        io.note(QStringLiteral("[%1/%2] %3").arg(number).arg(count).arg(printableText(what)));
    }
}

QString loggerCount(int count) {
    return count == 1 ? QStringLiteral("1 logger") : QStringLiteral("%1 loggers").arg(count);
}

// Endings with a code of their own return from the switch; the four that break out share
// ExitLogger. There is no default, so a compiler that warns of unhandled enum values can point out
// a new ending.
int exitCodeFor(const CommandOutcome& outcome) {
    switch (outcome.ending) {
    case Ending::Done:
        return ExitDone;
    case Ending::NoLogger:
        return ExitNotFound;
    case Ending::CannotOpen:
        return ExitCannotOpen;
    case Ending::InvalidInput:
    case Ending::Declined:
        return ExitBadInput;
    case Ending::Interrupted:
        return ExitInterrupted;
    case Ending::NotRecorded:
        return ExitAudit;
    case Ending::Refused:
    case Ending::NoReply:
    case Ending::UnusableReply:
    case Ending::LinkLost:
        break;
    }
    return ExitLogger;
}

QString failureText(const CommandOutcome& outcome) {
    switch (outcome.ending) {
    case Ending::NoLogger:
        return QStringLiteral(
            "no logger found: plug it in, check the cable, or run \"kelvane-cli doctor\"");
    case Ending::CannotOpen:
        return endingText(outcome) + QStringLiteral("; run \"kelvane-cli doctor\" to see why and "
                                                    "how to fix it");
    // These endings come before the command goes out, hence the added words. An interrupted
    // command may have got further, so it has a text of its own below.
    case Ending::InvalidInput:
    case Ending::Declined:
    case Ending::NotRecorded:
        return endingText(outcome) + QStringLiteral("; nothing was sent");
    case Ending::Interrupted:
        return interruptedWriteText(outcome);
    case Ending::Done:
    case Ending::Refused:
    case Ending::NoReply:
    case Ending::UnusableReply:
    case Ending::LinkLost:
        break;
    }
    return endingText(outcome);
}

// Returns the code so that a caller can end with "return reportFailure(...)".
int reportFailure(const CliRun& run, const LoggerSession& session, const CommandOutcome& outcome) {
    run.io.report->failure(failureKindFor(outcome));
    run.io.error(QStringLiteral("%1: %2").arg(printableText(session.candidate().path),
                                              printableText(failureText(outcome))));
    return exitCodeFor(outcome);
}

// The session lasts for this one question; a command that goes on to work with the logger opens
// another.
QString identify(const CliRun& run, const LoggerCandidate& candidate) {
    LoggerSession session(run.backend, candidate, run.trace);
    QString deviceId;
    if (!readDeviceIdentity(session.env(), deviceId).done()) {
        return {};
    }
    return deviceId;
}

namespace {

void listChoices(const CliRun& run, const std::vector<LoggerCandidate>& candidates) {
    for (const LoggerCandidate& candidate : candidates) {
        run.io.note(
            QStringLiteral("  %1  %2  %3")
                .arg(candidate.index)
                .arg(linkName(candidate.link).leftJustified(6), printableText(candidate.path)));
    }
}

std::optional<int> listIndex(const QString& selector, std::size_t count) {
    bool isNumber = false;
    // toInt gives 0 for text that is no number, so isNumber is what tells "0" from "abc". Indexes
    // start at 0: with three loggers "2" is the last, while "3" and "-1" give nothing and are then
    // tried as a path or an ID.
    const int index = selector.toInt(&isNumber);
    if (isNumber && index >= 0 && static_cast<std::size_t>(index) < count) {
        return index;
    }
    return std::nullopt;
}

} // namespace

namespace {

// Puts the path of a single chosen logger into the run's report. A selection of all loggers does
// not pass through here.
Selection chosen(const CliRun& run, std::vector<LoggerCandidate> loggers) {
    if (loggers.size() == 1) {
        run.io.report->device(loggers.front().path);
    }
    return {std::move(loggers), ExitDone};
}

} // namespace

Selection selectLoggers(const CliRun& run, const std::optional<QString>& selector, bool all) {
    std::vector<LoggerCandidate> candidates =
        listCandidates(run.backend.hid(), run.backend.serial());
    if (candidates.empty()) {
        run.io.error(QStringLiteral(
            "no logger found: plug it in, check the cable, or run \"kelvane-cli doctor\""));
        return {{}, ExitNotFound};
    }
    // Comes before the selector is looked at, so with `all` a selector has no effect.
    if (all) {
        return {candidates, ExitDone};
    }
    if (!selector) {
        if (candidates.size() > 1) {
            run.io.error(QStringLiteral("%1 loggers are attached; choose one with --device:")
                             .arg(candidates.size()));
            listChoices(run, candidates);
            return {{}, ExitAmbiguous};
        }
        return chosen(run, candidates);
    }
    // Index and path are tried first because they need no word from a logger. The index wins: with
    // two loggers attached, "1" takes the second even if the other one has the device ID "1".
    if (const std::optional<int> index = listIndex(*selector, candidates.size())) {
        return chosen(run, {candidates[static_cast<std::size_t>(*index)]});
    }
    for (const LoggerCandidate& candidate : candidates) {
        if (candidate.path == *selector) {
            return chosen(run, {candidate});
        }
    }
    std::vector<LoggerCandidate> matching;
    for (LoggerCandidate& candidate : candidates) {
        // Stored in the candidate before it is copied, so a logger chosen by its ID carries that
        // ID on; one chosen by index or path has not been asked here.
        candidate.deviceId = identify(run, candidate);
        if (candidate.deviceId == *selector) {
            matching.push_back(candidate);
        }
    }
    if (matching.empty()) {
        run.io.error(QStringLiteral("no logger matches \"%1\" (a list index, a device path or "
                                    "port, or a device ID); attached:")
                         .arg(*selector));
        listChoices(run, candidates);
        return {{}, ExitNotFound};
    }
    // Two loggers can give the same ID, and then the ID cannot decide. Only the matching ones are
    // listed, with the paths that tell them apart.
    if (matching.size() > 1) {
        run.io.error(QStringLiteral("%1 loggers have the device ID \"%2\"; choose one by path:")
                         .arg(matching.size())
                         .arg(*selector));
        listChoices(run, matching);
        return {{}, ExitAmbiguous};
    }
    return chosen(run, matching);
}
