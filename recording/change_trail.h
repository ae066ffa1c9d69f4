#pragma once

#include "audit/audit_record.h"
#include "audit/audit_trail.h"
#include "audit/store_location.h"
#include "commands/change_record.h"
#include "commands/command_outcome.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

class Clock;

// Where a front end records its changes to loggers: the store, the folder of the station's
// signing key (empty: the user's own) and the clock the records are timed by. A store named in a
// way that cannot be read has no location: `unusable` says why, and nothing can be recorded.
struct TrailPlace {
    StoreLocation location;
    QString keyFolder;
    Clock* clock = nullptr;
    std::optional<AuditFailure> unusable{};
};

// The audit record of one command that changes one logger, from its begin to its end. The
// trail is opened on the thread that begins the record (a Qt SQL connection belongs to its
// thread), so one change is begun and ended on one thread; changes to several loggers at once
// each have their own.
class RecordedChange {
  public:
    // `entry` says who does what to which logger; its link is set when the record is begun.
    RecordedChange(TrailPlace place, AuditEntry entry);

    // The logger's device ID once a read found it, and the run log the record goes with.
    void knowDevice(const QString& deviceId) { entry_.deviceId = deviceId; }
    void knowRunLog(const QString& path) { entry_.runLog = path; }
    void knowNode(const QString& node) { entry_.node = node; }
    const QString& action() const { return entry_.action; }

    // The settings as read before the change and as sent, with the keys `read --json` prints;
    // the PDF password in them is masked here.
    void setSettings(const QJsonObject& before, const QJsonObject& sent);

    // The hook of CommandEnv::recordChange. When `endsAtOnce` is false the ending the command
    // tells is kept, and the record is ended by finish() once the settings are read back.
    ChangeRecorder recorder(bool endsAtOnce = true);

    // Begins the record, committed when it returns; why it could not be, or no value.
    std::optional<QString> begin(LinkKind link);
    // Ends a begun record with the command's ending and the texts of the commands sent (the
    // password masked here); why it could not be ended, or no value.
    std::optional<QString> end(const CommandOutcome& outcome, const QStringList& sent);
    // Ends the record with the ending the command told (recorder(false)) and the settings read
    // back, when a read-back came.
    std::optional<QString> finish(const std::optional<QJsonObject>& readBack);
    // A command that ended before anything was sent (its input refused, its question declined):
    // the record begun and ended at once.
    std::optional<QString> recordUnsent(LinkKind link, AuditEnding ending, const QString& cause);

    bool begun() const { return begun_.has_value(); }
    // Why the last begun record could not be ended, once an end failed; no value else.
    const std::optional<AuditFailure>& endFailure() const { return endFailure_; }
    // The ending kept for finish(), once the command told it.
    bool awaitsFinish() const { return keptEnd_.has_value(); }

  private:
    TrailPlace place_;
    AuditEntry entry_;
    std::unique_ptr<AuditTrail> trail_;
    std::optional<BegunRecord> begun_;
    std::optional<AuditEnd> keptEnd_;
    std::optional<AuditFailure> endFailure_;
};

// How a command's ending is recorded.
AuditEnding auditEndingOf(Ending ending);

// The audit end of a command: its ending and cause, the commands sent with the PDF password
// masked.
AuditEnd auditEndOf(const CommandOutcome& outcome, const QStringList& sent);

// Opens the trail once at a front end's start and ends as "ended unknown" the records this
// station began in a process that is gone; why the trail could not be opened, or no value.
std::optional<QString> endAbandonedRecords(const TrailPlace& place);

// The key the PDF password has among the settings as `read --json` prints them.
QString passwordSettingKey();
