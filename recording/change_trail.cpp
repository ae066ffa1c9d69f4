/*
 * Keeps the audit record of one change to a logger in step with the command that makes it. begin()
 * opens the trail when needed and stores the begun record; the command's outcome then becomes
 * keptEnd_, either through end(), which finishes at once, or through the recorder, which leaves
 * finish() to the caller. finish() needs both begun_ and keptEnd_ and clears them, so a record is
 * ended once. Failures travel back as message texts, and no value means that nothing failed.
 */
#include "recording/change_trail.h"

#include "audit/command_masking.h"
#include "audit/station_identity.h"
#include "protocol/at_commands.h"
#include "ui_text/tool_version.h"

namespace {

AuditTrail::Options trailOptions(const TrailPlace& place) {
    AuditTrail::Options options;
    // With an empty folder the options keep their default, which stands for the user's own key
    // folder.
    if (!place.keyFolder.isEmpty()) {
        options.keyFolder = place.keyFolder;
    }
    return options;
}

AuditOutcome<std::unique_ptr<AuditTrail>> openTrail(const TrailPlace& place) {
    if (place.unusable) {
        return *place.unusable;
    }
    // The clock pointer is dereferenced here, so a place without `unusable` must have its clock
    // set.
    return AuditTrail::open(place.location, thisStation(toolVersion()), *place.clock,
                            trailOptions(place));
}

QString passwordCommandPrefix() {
    return commandText(Command::SetPdfPassword, QString());
}

} // namespace

QString passwordSettingKey() {
    return QStringLiteral("pdfPassword");
}

AuditEnding auditEndingOf(Ending ending) {
    switch (ending) {
    case Ending::Done:
        return AuditEnding::Done;
    case Ending::Refused:
        return AuditEnding::Refused;
    case Ending::NoReply:
    case Ending::UnusableReply:
        return AuditEnding::NoReply;
    case Ending::InvalidInput:
        return AuditEnding::InputRefused;
    case Ending::Declined:
        return AuditEnding::Declined;
    case Ending::Interrupted:
        return AuditEnding::Interrupted;
    // These endings have no case of their own and are recorded as LinkLost; the cause text from
    // auditEndOf is what tells them apart.
    case Ending::NoLogger:
    case Ending::CannotOpen:
    case Ending::LinkLost:
    case Ending::NotRecorded:
        break;
    }
    return AuditEnding::LinkLost;
}

AuditEnd auditEndOf(const CommandOutcome& outcome, const QStringList& sent) {
    AuditEnd end;
    end.ending = auditEndingOf(outcome.ending);
    end.cause = outcome.done() ? QString() : endingText(outcome);
    end.commands = maskedCommands(sent, passwordCommandPrefix());
    return end;
}

// The trail is local to this call and closes on return, so a later RecordedChange opens its own.
std::optional<QString> endAbandonedRecords(const TrailPlace& place) {
    auto trail = openTrail(place);
    if (!trail) {
        return trail.failure().message();
    }
    const AuditOutcome<int> ended = (*trail)->endAbandoned();
    if (!ended) {
        return ended.failure().message();
    }
    return std::nullopt;
}

RecordedChange::RecordedChange(TrailPlace place, AuditEntry entry)
    : place_(std::move(place)), entry_(std::move(entry)) {}

// Call this before begin(), which hands entry_ to the trail.
void RecordedChange::setSettings(const QJsonObject& before, const QJsonObject& sent) {
    entry_.settingsBefore = maskedSettings(before, passwordSettingKey());
    entry_.settingsSent = maskedSentSettings(before, sent, passwordSettingKey());
}

ChangeRecorder RecordedChange::recorder(bool endsAtOnce) {
    // Both hooks capture `this`, so the RecordedChange must stay alive and in place for as long as
    // the recorder can be called.
    return {.begin = [this](LinkKind link) { return begin(link); },
            .end = [this, endsAtOnce](const CommandOutcome& outcome,
                                      const QStringList& sent) -> std::optional<QString> {
                if (endsAtOnce) {
                    return end(outcome, sent);
                }
                keptEnd_ = auditEndOf(outcome, sent);
                return std::nullopt;
            }};
}

std::optional<QString> RecordedChange::begin(LinkKind link) {
    entry_.link = linkName(link);
    // An open trail is reused by later records; after a failed opening trail_ stays empty, so the
    // next begin() tries again.
    if (!trail_) {
        auto opened = openTrail(place_);
        if (!opened) {
            return opened.failure().message();
        }
        trail_ = std::move(*opened);
    }
    auto begun = trail_->begin(entry_);
    if (!begun) {
        return begun.failure().message();
    }
    // Stored on success only: if a first begin() fails, finish() finds no record and does nothing.
    begun_ = std::move(*begun);
    return std::nullopt;
}

std::optional<QString> RecordedChange::end(const CommandOutcome& outcome, const QStringList& sent) {
    keptEnd_ = auditEndOf(outcome, sent);
    return finish(std::nullopt);
}

std::optional<QString> RecordedChange::finish(const std::optional<QJsonObject>& readBack) {
    // A call without a begun record or without a kept ending is no error, so finish() can be
    // called again after the record has ended.
    if (!begun_ || !keptEnd_) {
        return std::nullopt;
    }
    AuditEnd end = *keptEnd_;
    if (readBack) {
        end.settingsReadBack = maskedSettings(*readBack, passwordSettingKey());
    }
    const AuditStatus ended = trail_->end(*begun_, end);
    // Both are cleared before the result is looked at, so a failed end is not tried again by a
    // second finish(); endFailure_ keeps the reason.
    begun_.reset();
    keptEnd_.reset();
    if (!ended) {
        endFailure_ = ended.failure();
        return ended.failure().message();
    }
    return std::nullopt;
}

std::optional<QString> RecordedChange::recordUnsent(LinkKind link, AuditEnding ending,
                                                    const QString& cause) {
    if (std::optional<QString> failure = begin(link)) {
        return failure;
    }
    // The command list stays empty, since nothing was sent.
    AuditEnd end;
    end.ending = ending;
    end.cause = cause;
    keptEnd_ = end;
    return finish(std::nullopt);
}
