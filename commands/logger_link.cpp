/*
 * Carries a logger command from search to close. withLoggerLink opens the link and hands its kind
 * to the sequence, which must finish through endCommand or endChangingCommand, since nothing here
 * closes the link after it. Those two first settle whether a stop cut the command short, then
 * trace a failure, tell the front end and close.
 */
#include "commands/logger_link.h"

#include "commands/change_recording.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"
#include "protocol/password_policy.h"
#include "seams/trace.h"

namespace {

// The search that every logger command starts with: the open link, or how it failed.
struct OpenedLink {
    // Empty when no link opened; failure then holds the reason.
    std::optional<LinkKind> kind;
    CommandOutcome failure; // NoLogger or CannotOpen when no link is open
};

OpenedLink openLoggerLink(const CommandEnv& env) {
    ConnectionManager& link = env.link;
    Trace& trace = env.trace;
    OpenedLink opened;
    env.tellProgress({.stage = CommandProgress::Stage::Searching});
    if (!link.openComPort(env.stopNow)) {
        // A stopped search and a fruitless one both come back as false, so the stop is asked about
        // first; otherwise a stopped command would end as NoLogger.
        if (env.stopAsked()) {
            trace.line(QStringLiteral("search stopped on request"));
            opened.failure.ending = Ending::Interrupted;
            opened.failure.detail = QStringLiteral("stopped while looking for the logger");
            return opened;
        }
        opened.failure.device = link.refusedDevice();
        opened.failure.deviceRefusal = link.refusalReason();
        // A refused device's name is what tells the two endings apart: without one, nothing was
        // found.
        opened.failure.ending =
            opened.failure.device.isEmpty() ? Ending::NoLogger : Ending::CannotOpen;
        if (opened.failure.ending == Ending::CannotOpen) {
            trace.line(QStringLiteral("found but cannot open: %1").arg(opened.failure.device));
        }
        return opened;
    }
    env.tellProgress({.stage = CommandProgress::Stage::Found});
    if (link.deviceType() == LinkKind::Hid) {
        opened.kind = LinkKind::Hid;
        trace.line(QStringLiteral("HID device: %1").arg(link.hidDevice()->describe()));
        link.hidDevice()->setcallback();
    } else {
        opened.kind = LinkKind::Serial;
        trace.line(QStringLiteral("serial port: %1").arg(link.ser()->name()));
    }
    return opened;
}

// A serial port ends its waits once a stop is asked (SerialPort::stopWaitsWhen), so a command
// that then lost its link or went unanswered was stopped.
CommandOutcome asStopped(const CommandEnv& env, CommandOutcome outcome) {
    const bool cutShort = outcome.ending == Ending::LinkLost || outcome.ending == Ending::NoReply;
    // An unset link compares unequal to Serial, so the outcome must already carry its link to be
    // changed here. "no reply to GETSN: within 1.2 s" then becomes "stopped while waiting on the
    // serial port (no reply to GETSN: within 1.2 s)".
    if (cutShort && outcome.link == LinkKind::Serial && env.stopAsked()) {
        outcome.detail =
            QStringLiteral("stopped while waiting on the serial port (%1)").arg(outcome.detail);
        outcome.ending = Ending::Interrupted;
    }
    return outcome;
}

void tell(const CommandEnv& env, const CommandOutcome& outcome) {
    if (env.ended) {
        env.ended(outcome);
    }
}

// The failure is traced first in either order, before the front end's callback runs.
CommandOutcome closeCommand(const CommandEnv& env, CommandOutcome outcome, EndOrder order) {
    if (!outcome.done()) {
        env.trace.line(QStringLiteral("command failed: %1").arg(endingText(outcome)));
    }
    if (order == EndOrder::CloseThenTell) {
        env.link.closeComPort();
        tell(env, outcome);
    } else {
        tell(env, outcome);
        env.link.closeComPort();
    }
    return outcome;
}

} // namespace

CommandOutcome withLoggerLink(CommandEnv env,
                              const std::function<CommandOutcome(LinkKind)>& sequence) {
    // Before the link opens: the first report may come as soon as it does.
    guardPasswordIn(env.trace);
    const OpenedLink opened = openLoggerLink(env);
    if (!opened.kind) {
        // The sequence does not run in this case, so the ending is told here, with no link to
        // close.
        tell(env, opened.failure);
        return opened.failure;
    }
    return sequence(*opened.kind);
}

CommandOutcome endCommand(CommandEnv env, CommandOutcome outcome, EndOrder order) {
    return closeCommand(env, asStopped(env, std::move(outcome)), order);
}

CommandOutcome endChangingCommand(CommandEnv env, CommandOutcome outcome, const QStringList& sent,
                                  EndOrder order) {
    // The nesting sets the order: a stop is recognised first, so the audit record is given
    // Interrupted rather than LinkLost or NoReply, and the record is ended before the telling, so
    // the front end also sees recordNotEnded.
    return closeCommand(env, endRecordedChange(env, asStopped(env, std::move(outcome)), sent),
                        order);
}
