#pragma once

#include "commands/change_record.h"
#include "commands/command_outcome.h"
#include "link/logger_candidates.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

struct CliRun;

// Where kelvane-cli records the changes of one run to loggers: the store the run names, made
// ready once before anything is sent (the records an earlier process left begun are ended as
// "ended unknown" then).
class ChangeLog {
  public:
    // The trail of the run, or the exit code, having said why on standard error: ExitUsage when
    // the settings file asks for a reason and --reason is not given, the code of chosenLocation
    // for a store that cannot be named, ExitAudit for one that cannot be written.
    struct Opened;
    static Opened open(const CliRun& run);

    ChangeLog(const ChangeLog&) = default;
    ChangeLog& operator=(const ChangeLog&) = default;
    ~ChangeLog();

    struct Place;
    std::shared_ptr<const Place> place() const { return place_; }
    const CliRun& run() const { return *run_; }

  private:
    ChangeLog(const CliRun& run, std::shared_ptr<const Place> place);

    const CliRun* run_;
    std::shared_ptr<const Place> place_;
};

struct ChangeLog::Opened {
    std::optional<ChangeLog> log;
    int exitCode = 0;
};

// A change whose audit record could not be ended: the audit failure's kind ("locked", "full",
// "connection-lost", ...) and the store with the cause, as one line.
struct UnendedRecord {
    QString auditFailure;
    QString cause;
};

// The audit record of one command of kelvane-cli that changes one logger (`action`: "write",
// "provision", "restore", ...), begun and ended on the thread that creates it.
class LoggerChange {
  public:
    LoggerChange(const ChangeLog& log, const QString& action, const LoggerCandidate& logger);
    LoggerChange(const LoggerChange&) = delete;
    LoggerChange& operator=(const LoggerChange&) = delete;
    // A record begun and not finished is ended with the ending the command told.
    ~LoggerChange();

    // What the read before the change found: the device ID and the settings, with those to be
    // sent; and the run log the record goes with.
    void knowLogger(const QString& deviceId, const QJsonObject& before, const QJsonObject& sent);
    void knowRunLog(const QString& path);

    // The hook of the command's CommandEnv; with `endsAtOnce` false the record waits for
    // finish().
    ChangeRecorder recorder(bool endsAtOnce = true);
    // Ends the record with the settings read back, where they were; says on standard error when
    // it cannot be ended, naming what the logger has taken.
    void finish(const std::optional<QJsonObject>& readBack, const CommandOutcome& outcome);
    // A command that ended before anything was sent: recorded at once. False when it could not
    // be, having said why on standard error.
    bool recordUnsent(Ending ending, const QString& cause);
    // Says on standard error that the command's record could not be ended, when its outcome
    // says so.
    void reportUnended(const CommandOutcome& outcome) const;
    // Why the record of the change could not be ended, once its end failed; no value while it
    // was ended or is still to be.
    std::optional<UnendedRecord> unended() const;

  private:
    struct State;
    const CliRun& run_;
    LoggerCandidate logger_;
    std::unique_ptr<State> state_;
};
