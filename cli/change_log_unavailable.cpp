// A build without the audit trail (no Qt SQL): the commands run and nothing records them.
#ifndef KELVANE_AUDIT_TRAIL
#include "cli/change_log.h"
#include "cli/cli_run.h"

struct ChangeLog::Place {};
// Complete at this point so that the defaulted destructor below can destroy the unique_ptr to it;
// state_ itself stays null, so no method here may dereference it.
struct LoggerChange::State {};

// Succeeds for every run without looking at its settings: the log is set, place() is non-null and
// the exit code is 0.
ChangeLog::Opened ChangeLog::open(const CliRun& run) {
    return {ChangeLog(run, std::make_shared<const Place>()), 0};
}

ChangeLog::ChangeLog(const CliRun& run, std::shared_ptr<const Place> place)
    : run_(&run), place_(std::move(place)) {}
ChangeLog::~ChangeLog() = default;

LoggerChange::LoggerChange(const ChangeLog& log, const QString&, const LoggerCandidate& logger)
    : run_(log.run()), logger_(logger) {}
LoggerChange::~LoggerChange() = default;

void LoggerChange::knowLogger(const QString&, const QJsonObject&, const QJsonObject&) {}
void LoggerChange::knowRunLog(const QString&) {}
ChangeRecorder LoggerChange::recorder(bool) {
    return {};
}
void LoggerChange::finish(const std::optional<QJsonObject>&, const CommandOutcome&) {}
// True, since false would tell the caller that recording failed and that the reason is already on
// standard error.
bool LoggerChange::recordUnsent(Ending, const QString&) {
    return true;
}
void LoggerChange::reportUnended(const CommandOutcome&) const {}
std::optional<UnendedRecord> LoggerChange::unended() const {
    return std::nullopt;
}
#endif
