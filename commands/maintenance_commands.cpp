// The one-shot maintenance commands: regenerate the logger's PDF report, restore the logger,
// switch it to mode 2; their exchanges and their rows.
#include "commands/maintenance_commands.h"

#include "commands/change_recording.h"
#include "commands/logger_link.h"
#include "commands/step_failure.h"
#include "link/connection_manager.h"
#include "link/link_timings.h"
#include "protocol/logger_exchange.h"
#include "protocol/reply_values.h"
#include "protocol/reply_verdict.h"
#include "protocol/serial_decoding.h"
#include "seams/clock.h"
#include "seams/trace.h"

#include <QtGlobal>
#include <algorithm>
#include <functional>

namespace {

// What one maintenance command does over each link once it is open.
using LinkExchange = std::function<CommandOutcome(LoggerExchange&)>;
struct MaintenanceExchange {
    LinkExchange overHid;
    LinkExchange overSerial;
};

// Opens the link, runs the exchange of the link that opened, tells the ending while the link
// is still open and closes the link on every way out.
CommandOutcome runMaintenance(CommandEnv env, const MaintenanceExchange& exchangeOf) {
    return withLoggerLink(env, [&](LinkKind link) {
        if (std::optional<CommandOutcome> unrecorded = refuseUnrecordedChange(env, link)) {
            return endCommand(env, *unrecorded);
        }
        CommandOutcome outcome;
        QStringList sent;
        if (std::optional<CommandOutcome> failure = failureOf([&] {
                LoggerExchange exchange(env.link, env.clock, env.trace);
                // Kept whether the exchange runs to its end or fails part-way.
                const struct KeepSent {
                    const LoggerExchange& exchange;
                    QStringList& sent;
                    ~KeepSent() { sent = exchange.sentTexts(); }
                } keepSent{exchange, sent};
                outcome = link == LinkKind::Hid ? exchangeOf.overHid(exchange)
                                                : exchangeOf.overSerial(exchange);
            })) {
            outcome = *failure;
        }
        outcome.link = link;
        return endChangingCommand(env, outcome, sent);
    });
}

// How long after `since` the clock stands now.
std::chrono::milliseconds waitedSince(const Clock& clock, const QDateTime& since) {
    return std::chrono::milliseconds(since.msecsTo(clock.nowUtc()));
}

// Sends a command without argument and looks at the last-reply text kHidLookAfterCommand
// later.
QString sendAndLookHid(LoggerExchange& exchange, Clock& clock, Command command) {
    exchange.send(command);
    clock.sleep(kHidLookAfterCommand);
    return exchange.takeReply(command);
}

// Sends a command without argument and reads one line, traced and not examined.
QString sendAndReadLineSerial(LoggerExchange& exchange, Command command) {
    exchange.send(command);
    return decodeReplyLine(exchange.takeRawLine(command));
}

// How a command whose reply must hold "OK" ended with `verdict` on its last reply.
CommandOutcome acknowledgementEnding(Command command, ReplyVerdict verdict,
                                     std::chrono::milliseconds waited) {
    if (verdict == ReplyVerdict::Acknowledged) {
        return {};
    }
    if (verdict == ReplyVerdict::Refused) {
        return refusedEnding(command);
    }
    return noReplyEnding(command, waited);
}

// How a command whose reply is only traced ended: a refusal, or no reply of its own, fails it.
CommandOutcome tracedReplyEnding(Command command, const QString& reply,
                                 std::chrono::milliseconds waited) {
    const ReplyVerdict verdict = judgeReply(command, reply);
    if (verdict == ReplyVerdict::Refused) {
        return refusedEnding(command);
    }
    if (verdict == ReplyVerdict::Empty || namesOtherCommand(command, reply)) {
        return noReplyEnding(command, waited);
    }
    return {};
}

CommandOutcome regenerateOverHid(LoggerExchange& exchange, Clock& clock) {
    const QDateTime sentAt = clock.nowUtc();
    const QString reply = sendAndLookHid(exchange, clock, Command::RegenPdf);
    return acknowledgementEnding(Command::RegenPdf, exchange.verdictOn(Command::RegenPdf, reply),
                                 waitedSince(clock, sentAt));
}

// The first line after the command is dropped: the lines after it must acknowledge the
// command. A line without "OK" is passed over at once; an empty read uses up a try, and the
// next read follows kRegenerateRetryWait later. A refusal ends the command at once. When the
// tries run out, a refusal in the dropped line is how the command ended.
CommandOutcome regenerateOverSerial(LoggerExchange& exchange, Clock& clock) {
    const QDateTime sentAt = clock.nowUtc();
    const bool firstLineRefused =
        judgeReply(Command::RegenPdf, sendAndReadLineSerial(exchange, Command::RegenPdf)) ==
        ReplyVerdict::Refused;
    int triesLeft = kRegenerateTries;
    while (true) {
        const QString reply = exchange.takeReply(Command::RegenPdf);
        const ReplyVerdict verdict = exchange.verdictOn(Command::RegenPdf, reply);
        if (verdict == ReplyVerdict::Acknowledged || verdict == ReplyVerdict::Refused) {
            return acknowledgementEnding(Command::RegenPdf, verdict, waitedSince(clock, sentAt));
        }
        if (verdict != ReplyVerdict::Empty) {
            continue;
        }
        --triesLeft;
        if (triesLeft == 0) {
            return firstLineRefused ? refusedEnding(Command::RegenPdf)
                                    : noReplyEnding(Command::RegenPdf, waitedSince(clock, sentAt));
        }
        clock.sleep(kRegenerateRetryWait);
    }
}

// Polls the reply to the restore for "OK"; once it comes the logger is reset.
CommandOutcome restoreOverHid(LoggerExchange& exchange, CommandEnv env) {
    const QDateTime sentAt = env.clock.nowUtc();
    exchange.send(Command::DevRestore);
    env.clock.sleep(kRestoreFirstLook);
    ReplyVerdict verdict = ReplyVerdict::Empty;
    for (int poll = 1; poll <= kRestorePolls; ++poll) {
        const QString reply = exchange.takeReply(Command::DevRestore);
        verdict = exchange.verdictOn(Command::DevRestore, reply);
        if (verdict == ReplyVerdict::Acknowledged) {
            sendAndLookHid(exchange, env.clock, Command::DevReset);
            return {};
        }
        if (verdict == ReplyVerdict::Refused) {
            break;
        }
        env.trace.line(QStringLiteral("no OK to %1 at look %2")
                           .arg(commandBody(Command::DevRestore))
                           .arg(poll));
        env.clock.sleep(kRestorePollWait);
    }
    return acknowledgementEnding(Command::DevRestore, verdict, waitedSince(env.clock, sentAt));
}

CommandOutcome sendOverSerial(LoggerExchange& exchange, Clock& clock, Command command) {
    const QDateTime sentAt = clock.nowUtc();
    const QString reply = sendAndReadLineSerial(exchange, command);
    return tracedReplyEnding(command, reply, waitedSince(clock, sentAt));
}

} // namespace

CommandOutcome regeneratePdfReport(CommandEnv env) {
    return runMaintenance(
        env,
        {[env](LoggerExchange& exchange) { return regenerateOverHid(exchange, env.clock); },
         [env](LoggerExchange& exchange) { return regenerateOverSerial(exchange, env.clock); }});
}

CommandOutcome restoreLogger(CommandEnv env) {
    return runMaintenance(
        env, {[env](LoggerExchange& exchange) { return restoreOverHid(exchange, env); },
              [env](LoggerExchange& exchange) {
                  return sendOverSerial(exchange, env.clock, Command::DevRestore);
              }});
}

CommandOutcome switchToMode2(CommandEnv env) {
    return runMaintenance(env, {[env](LoggerExchange& exchange) {
                                    const QDateTime sentAt = env.clock.nowUtc();
                                    const QString reply =
                                        sendAndLookHid(exchange, env.clock, Command::SetMode2);
                                    return tracedReplyEnding(Command::SetMode2, reply,
                                                             waitedSince(env.clock, sentAt));
                                },
                                [env](LoggerExchange& exchange) {
                                    return sendOverSerial(exchange, env.clock, Command::SetMode2);
                                }});
}

const std::vector<MaintenanceCommand>& maintenanceCommands() {
    static const std::vector<MaintenanceCommand> commands = {
        {.id = Maintenance::RegeneratePdf,
         .run = regeneratePdfReport,
         .windowName = {nullptr, "RE_GENERATE_PDF"},
         .actionName = "actionRegeneratePDF",
         .actionText = {nullptr, "RE_GENERATE_PDF"},
         .windowQuestion = {},
         .overHid = {.done = "SAVE_DEVICE_OK"},
         .overSerial = {.done = "SAVE_DEVICE_OK", .loggerFailed = "SAVE_DEVICE_ERROR"},
         .saysNoLogger = false,
         .word = "regenerate-pdf",
         .summary = "makes the logger generate its PDF report again",
         .description = "Makes the logger generate its PDF report again.",
         .manual = "makes the logger generate its PDF report again.",
         .question = nullptr},
        {.id = Maintenance::Restore,
         .run = restoreLogger,
         .windowName = {"ProgressLine", QT_TRANSLATE_NOOP("ProgressLine", "Restore")},
         .actionName = "actionRestoreDevice",
         .actionText = {"MainDlg", QT_TRANSLATE_NOOP("MainDlg", "Restore…")},
         .windowQuestion = {"MainDlg",
                            QT_TRANSLATE_NOOP("MainDlg",
                                              "Restore the factory settings of the attached "
                                              "logger? Over USB HID the logger is then reset.")},
         .overHid = {.done = "SAVE_DEVICE_OK", .loggerFailed = "INTERNAL_DATA_ERROR"},
         .overSerial = {},
         .saysNoLogger = true,
         .word = "restore",
         .summary = "restores the logger's factory settings",
         .description = "Restores the logger's factory settings, keeping its identity and clock; "
                        "over USB HID the logger is then reset.",
         .manual = "restores the logger's factory settings, keeping its identity and clock; over "
                   "USB HID the logger is then reset.",
         .question = "Restore the factory settings of the logger at %1"},
        {.id = Maintenance::Mode2,
         .run = switchToMode2,
         .windowName = {"ProgressLine", QT_TRANSLATE_NOOP("ProgressLine", "Mode=2")},
         .actionName = "actionResetDevice",
         .actionText = {"MainDlg", QT_TRANSLATE_NOOP("MainDlg", "Switch to mode 2…")},
         .windowQuestion = {"MainDlg",
                            QT_TRANSLATE_NOOP("MainDlg", "Switch the attached logger to mode 2?")},
         .overHid = {},
         .overSerial = {},
         .saysNoLogger = true,
         .word = "mode2",
         .summary = "switches the logger to mode 2",
         .description = "Switches the logger to mode 2.",
         .manual = "switches the logger to mode 2.",
         .question = "Switch the logger at %1 to mode 2"},
    };
    return commands;
}

const MaintenanceCommand& maintenanceCommand(Maintenance id) {
    const std::vector<MaintenanceCommand>& commands = maintenanceCommands();
    return *std::find_if(commands.begin(), commands.end(),
                         [id](const MaintenanceCommand& command) { return command.id == id; });
}
