/*
 * Brackets a change to the logger with the front end's audit record: beginning it can stop the
 * change, ending it can only add a note to the outcome.
 */
#include "commands/change_recording.h"

#include "seams/trace.h"

std::optional<CommandOutcome> refuseUnrecordedChange(const CommandEnv& env, LinkKind link) {
    if (!env.recordChange.isSet()) {
        return std::nullopt;
    }
    const std::optional<QString> cause = env.recordChange.begin(link);
    if (!cause) {
        return std::nullopt;
    }
    CommandOutcome refused{.ending = Ending::NotRecorded};
    refused.link = link;
    refused.detail = *cause;
    return refused;
}

CommandOutcome endRecordedChange(const CommandEnv& env, CommandOutcome outcome,
                                 const QStringList& sent) {
    if (!env.recordChange.isSet()) {
        return outcome;
    }
    // The commands have already gone out, so the ending stays as it was and the cause travels
    // beside it.
    if (const std::optional<QString> cause = env.recordChange.end(outcome, sent)) {
        outcome.recordNotEnded = *cause;
        env.trace.line(QStringLiteral("audit record not ended: %1").arg(*cause));
    }
    return outcome;
}
