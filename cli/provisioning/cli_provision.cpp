// kelvane-cli provision: a station for a person who plugs loggers in one after another. Every
// logger that appears is written from the template and read back, gets a PASS or FAIL line
// and a row in the run log, and is not touched again until it has been unplugged.
//
// New loggers are noticed by listing the attached devices every half second through the same
// platform ports that every command uses: it works alike for HID, serial and simulated
// loggers, needs no udev library, and costs a few directory reads per look.
#include "cli/change_log.h"
#include "cli/cli_commands.h"
#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "cli/platform_conventions.h"
#include "cli/provisioning/interrupt_flag.h"
#include "cli/provisioning/logger_provisioning.h"
#include "cli/provisioning/run_log.h"
#include "cli/write_template.h"
#include "protocol/reply_values.h"
#include "protocol/setting_links.h"
#include "seams/clock.h"
#include "seams/clock_thread.h"
#include "seams/printable_text.h"
#include "settings/form_input.h"
#include "settings/time_zone_table.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds lookInterval = 500ms;

QString fileSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

QString utcStamp(const QDateTime& utc) {
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("+00:00");
}

// The value of `row`'s setting as the run log gives it: a choice is its second word for 1 and
// its first for anything else, a zone outside the zone list its text.
QString loggedValue(const SettingRow& row, const SETTINGDATA& sent) {
    const FieldValue& value = sent.*row.field;
    switch (row.output.shown) {
    case ShownAs::Choice:
        return row.output.choices[value.toWholeNumber() == 1 ? 1 : 0].toString();
    case ShownAs::Zone: {
        const std::optional<long long> index = value.toWholeNumber();
        return index && *index >= 0 && *index < tzShowValue().size()
                   ? QStringLiteral("UTC") + tzShowValue().at(static_cast<qsizetype>(*index))
                   : value.toText();
    }
    case ShownAs::Degrees:
        return degreesText(value);
    case ShownAs::Text:
        break;
    }
    return value.toText();
}

// What the run log says of the template of every row.
struct TemplateFacts {
    QString
        path; // absolute, so that the log names the file wherever the station ran (shownFilePath)
    QString sha256;
    QString passwordSource; // where the PDF password came from, never the password
};

// What came from a logger or the system, with its control characters written out as the
// PASS or FAIL line has them; backslashes stay, as a spreadsheet shows a path.
QString loggedText(const QString& text) {
    return printableText(text, Backslashes::Kept);
}

// One row of the run log; the settings sent, never the PDF password.
QStringList logRow(const ProvisionResult& result, const QDateTime& utc,
                   const TemplateFacts& facts) {
    QStringList row{utcStamp(utc),
                    loggedText(result.deviceId),
                    linkName(result.candidate.link),
                    loggedText(result.candidate.path),
                    facts.path,
                    facts.sha256};
    // A column stays empty for a setting the write did not send.
    for (const SettingRow* setting : rowsByLogColumn()) {
        const bool sent = result.sent && isWrittenOver(*setting, result.candidate.link,
                                                       result.deviceMode, *result.sent);
        row << (sent ? loggedValue(*setting, *result.sent) : QString());
    }
    row << (result.passed() ? "PASS" : "FAIL")
        << (result.passed()
                ? QString()
                : QStringLiteral("%1: %2").arg(result.failedStep, loggedText(result.message)))
        << facts.passwordSource;
    return row;
}

// The station: which logger is being written, and which are done and wait to be unplugged.
class Station {
  public:
    Station(const CliRun& run, const ProvisionPlan& plan, RunLog& log, TemplateFacts facts,
            std::optional<int> count)
        : run_(run), plan_(plan), log_(log), facts_(std::move(facts)), count_(count) {}

    int run(const InterruptFlag& interrupt) {
        run_.io.note(QStringLiteral("Waiting for loggers; Ctrl-C ends after the loggers in "
                                    "progress."));
        while (!interrupt.raised() && !countReached() && !logFailed()) {
            look();
            collectFinished(false);
            if (countReached() || logFailed()) {
                break;
            }
            waitBeforeNextLook();
        }
        if (interrupt.raised() && !busy_.empty()) {
            run_.io.note(QStringLiteral("stopping after the %1 in progress (Ctrl-C again to stop "
                                        "now)")
                             .arg(loggerCount(static_cast<int>(busy_.size()))));
        }
        collectFinished(true);
        const int exitCode = logFailed()           ? ExitRunLog
                             : !unended_.isEmpty() ? ExitRecordNotEnded
                             : interrupt.stopNow() ? ExitInterrupted
                             : failed_ == 0        ? ExitDone
                                                   : ExitLogger;
        printSummary(exitCode);
        if (logFailed()) {
            listUnlogged();
        }
        return exitCode;
    }

  private:
    bool countReached() const { return count_ && passed_ + failed_ >= *count_; }
    // Once a row could not be written the station takes no new logger: its row would be
    // lost too.
    bool logFailed() const { return !unlogged_.empty(); }
    bool mayStartAnother() const {
        return !logFailed() &&
               (!count_ || passed_ + failed_ + static_cast<int>(busy_.size()) < *count_);
    }

    // Half a second until the next look. While loggers are being written the wait ends early
    // when one of them finishes; the time it waits is the computer's, so a simulation's
    // clock moves only with the loggers' own waits and new loggers show up on its time.
    void waitBeforeNextLook() {
        if (busy_.empty()) {
            run_.backend.clock().sleep(lookInterval);
            return;
        }
        std::unique_lock lock(finishedMutex_);
        finishedSignal_.wait_for(lock, lookInterval, [this] { return finished_ > collected_; });
    }

    // Starts every logger that has appeared; forgets the done ones that were unplugged.
    void look() {
        // The loggers found by one look start together.
        const ClockHold starting(run_.backend.clock());
        std::set<QString> present;
        for (const LoggerCandidate& candidate :
             listCandidates(run_.backend.hid(), run_.backend.serial())) {
            present.insert(candidate.path);
            if (busy_.contains(candidate.path) || done_.contains(candidate.path) ||
                !mayStartAnother()) {
                continue;
            }
            busy_.emplace(candidate.path, startOnClock(run_.backend.clock(), [this, candidate] {
                              ProvisionResult result = provisionLogger(run_, candidate, plan_);
                              {
                                  std::lock_guard lock(finishedMutex_);
                                  ++finished_;
                              }
                              finishedSignal_.notify_all();
                              return result;
                          }));
        }
        std::erase_if(done_, [&present](const QString& path) { return !present.contains(path); });
    }

    void collectFinished(bool waitForAll) {
        for (auto it = busy_.begin(); it != busy_.end();) {
            if (!waitForAll && it->second.wait_for(0ms) != std::future_status::ready) {
                ++it;
                continue;
            }
            record(it->second.get());
            {
                std::lock_guard lock(finishedMutex_);
                ++collected_;
            }
            done_.insert(it->first);
            it = busy_.erase(it);
        }
    }

    // The loggers in progress when a row fails are still finished and their rows tried: a
    // full disk may have room again, and the logger's write is done either way. The row goes
    // to the disk before the logger's line is printed, so that nothing on standard output (a
    // reader that went away) comes between a logger's write and its row.
    void record(const ProvisionResult& result) {
        (result.passed() ? passed_ : failed_) += 1;
        if (result.exitCode == ExitRecordNotEnded) {
            unended_.append(result.auditFailure);
        }
        const Status appended = log_.append(logRow(result, run_.backend.clock().nowUtc(), facts_));
        printResult(result);
        if (appended) {
            return;
        }
        run_.io.error(appended.error());
        if (!logFailed()) {
            run_.io.error(QStringLiteral("no new loggers are taken; the loggers in progress are "
                                         "finished"));
        }
        unlogged_.push_back(result);
    }

    // The logger's PASS or FAIL line, or with --json its line of the stream.
    void printResult(const ProvisionResult& result) const {
        if (run_.json) {
            QJsonObject line = jsonHead(QStringLiteral("provision"), result.passed());
            line.insert("event", "logger");
            const QJsonObject logger = resultJson(result);
            for (auto it = logger.begin(); it != logger.end(); ++it) {
                line.insert(it.key(), it.value());
            }
            run_.io.print(jsonLine(line));
        } else {
            run_.io.print(resultLine(result));
        }
    }

    // "3 loggers: 2 passed, 1 failed", or with --json the stream's last line.
    void printSummary(int exitCode) const {
        if (!run_.json) {
            run_.io.print(QStringLiteral("%1: %2 passed, %3 failed\n")
                              .arg(loggerCount(passed_ + failed_))
                              .arg(passed_)
                              .arg(failed_));
            return;
        }
        QJsonObject summary = jsonHead(QStringLiteral("provision"), exitCode == ExitDone);
        summary.insert("event", "summary");
        summary.insert("template", facts_.path);
        summary.insert("pdfPasswordSource", facts_.passwordSource);
        summary.insert("passed", passed_);
        summary.insert("failed", failed_);
        QJsonArray unlogged;
        for (const ProvisionResult& result : unlogged_) {
            unlogged.append(resultJson(result));
        }
        summary.insert("unlogged", unlogged);
        if (exitCode == ExitRecordNotEnded) {
            summary.insert("error", recordNotEndedJson(
                                        unended_.front(),
                                        QStringLiteral("the audit records of %1 could not "
                                                       "be ended")
                                            .arg(loggerCount(static_cast<int>(unended_.size())))));
        } else if (exitCode != ExitDone) {
            summary.insert("error",
                           errorJson(failureKindForExit(exitCode), exitCode,
                                     exitCode == ExitRunLog
                                         ? QStringLiteral("the run log could not be written")
                                     : exitCode == ExitInterrupted
                                         ? QStringLiteral("stopped by Ctrl-C")
                                         : QStringLiteral("%1 failed").arg(loggerCount(failed_))));
        }
        run_.io.print(jsonLine(summary));
    }

    // Which loggers the run log is missing, so that their rows can be added by hand.
    void listUnlogged() const {
        run_.io.error(QStringLiteral("the run log could not be written; %1 written but not "
                                     "logged:")
                          .arg(loggerCount(static_cast<int>(unlogged_.size()))));
        for (const ProvisionResult& result : unlogged_) {
            run_.io.note(QStringLiteral("  ") + resultLine(result).trimmed());
        }
    }

    const CliRun& run_;
    const ProvisionPlan& plan_;
    RunLog& log_;
    TemplateFacts facts_;
    std::optional<int> count_;
    std::map<QString, std::future<ProvisionResult>> busy_;
    std::set<QString> done_;
    int passed_ = 0;
    int failed_ = 0;
    std::vector<ProvisionResult> unlogged_; // loggers whose rows could not be written
    QStringList unended_; // the audit failure of each logger whose record could not be ended
    // Loggers finished by their threads, and those the station has recorded.
    std::mutex finishedMutex_;
    std::condition_variable finishedSignal_;
    int finished_ = 0;  // guarded by finishedMutex_
    int collected_ = 0; // guarded by finishedMutex_
};

} // namespace

int runProvision(const CliRun& run, const ProvisionOptions& options, SecretBox& secrets) {
    const Outcome<WriteTemplate> loaded = loadWriteTemplate(
        run.io, options.templatePath, {options.passwordFile, options.clearPassword}, secrets);
    if (!loaded) {
        run.io.error(loaded.error());
        return ExitBadInput;
    }
    Outcome<RunLog> log = RunLog::open(options.logPath, options.logByteOrderMark);
    if (!log) {
        run.io.report->failure(QStringLiteral("run-log"));
        run.io.error(log.error());
        return ExitBadInput;
    }
    const ChangeLog::Opened changes = ChangeLog::open(run);
    if (!changes.log) {
        return changes.exitCode;
    }
    const InterruptFlag interrupt;
    // A second Ctrl-C stops every logger in progress at its next command; each gets its FAIL
    // row, saying which settings it was sent.
    ProvisionPlan plan{loaded->settings, QFileInfo(options.templatePath).fileName(), true, false,
                       [&interrupt] { return interrupt.stopNow(); }};
    plan.showLoggerSteps = run.progress;
    plan.changes = &*changes.log;
    plan.action = QStringLiteral("provision");
    plan.runLog = QFileInfo(options.logPath).absoluteFilePath();
    const TemplateFacts facts{shownFilePath(options.templatePath), fileSha256(options.templatePath),
                              loaded->passwordSource};
    Station station(run, plan, *log, facts, options.count);
    return station.run(interrupt);
}
