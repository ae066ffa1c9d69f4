/*
 * Builds command outcomes whose detail is already worded for the trace, and turns an outcome back
 * into one line of text. The builders leave the link unset, so whoever knows it fills it in.
 */
#include "commands/command_outcome.h"

CommandOutcome refusedEnding(Command command) {
    CommandOutcome outcome{.ending = Ending::Refused, .command = command};
    outcome.detail = QStringLiteral("the logger refused %1").arg(commandBody(command));
    return outcome;
}

CommandOutcome noReplyEnding(Command command, std::chrono::milliseconds waited) {
    CommandOutcome outcome{.ending = Ending::NoReply, .command = command, .waited = waited};
    // The wait is shown in seconds with one decimal: 1200 ms reads "1.2".
    outcome.detail = QStringLiteral("no reply to %1 within %2 s")
                         .arg(commandBody(command))
                         .arg(static_cast<double>(waited.count()) / 1000.0, 0, 'f', 1);
    return outcome;
}

CommandOutcome unusableReplyEnding(Command command, const QString& why) {
    CommandOutcome outcome{.ending = Ending::UnusableReply, .command = command};
    // Both texts go in through one arg call, so a "%1" or "%2" inside the first is not taken for a
    // placeholder.
    outcome.detail = QStringLiteral("the reply to %1 %2").arg(commandBody(command), why);
    return outcome;
}

CommandOutcome linkLostEnding(const QString& what) {
    CommandOutcome outcome{.ending = Ending::LinkLost};
    outcome.detail = what;
    return outcome;
}

CommandOutcome invalidInputEnding(const QString& field, const QString& rule) {
    CommandOutcome outcome{.ending = Ending::InvalidInput};
    outcome.field = field;
    outcome.detail = rule;
    return outcome;
}

QString endingText(const CommandOutcome& outcome) {
    // Without a default case, a compiler that checks enum switches can point out an ending added
    // later.
    switch (outcome.ending) {
    case Ending::Done:
        return QStringLiteral("done");
    case Ending::NoLogger:
        return QStringLiteral("no logger found");
    case Ending::CannotOpen:
        // The platform's own words replace the whole text, device name included; the device is
        // named only when there are none.
        return outcome.deviceRefusal.isEmpty()
                   ? QStringLiteral("cannot open %1").arg(outcome.device)
                   : outcome.deviceRefusal;
    // These endings rely on detail alone, so one built without it gives an empty text.
    case Ending::Refused:
    case Ending::NoReply:
    case Ending::UnusableReply:
    case Ending::LinkLost:
    case Ending::InvalidInput:
    case Ending::Declined:
    case Ending::Interrupted:
        break;
    case Ending::NotRecorded:
        return QStringLiteral("the audit trail could not record the change: %1")
            .arg(outcome.detail);
    }
    return outcome.detail;
}
