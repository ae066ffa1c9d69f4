// The one-shot maintenance commands: regenerate the logger's PDF report, restore the logger,
// switch it to mode 2.
#include "commands/maintenance_commands.h"

#include "commands/logger_link.h"
#include "commands/step_failure.h"
#include "link/connection_manager.h"
#include "link/link_timings.h"
#include "protocol/logger_exchange.h"
#include "protocol/reply_values.h"
#include "protocol/reply_verdict.h"
#include "protocol/serial_decoding.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "ui_text/language.h"

#include <functional>

namespace {

// What one maintenance command does over each link once it is open.
using LinkExchange = std::function<CommandOutcome(LoggerExchange&)>;
struct MaintenanceExchange {
    LinkExchange overHid;
    LinkExchange overSerial;
};

// Opens the link, runs the exchange of the link that opened (which shows its own box), and
// closes the link on every way out. A failure the link raises is traced and ends the command
// without a box. `noLinkBox` tells whether the box for "nothing found" belongs to the command.
CommandOutcome runMaintenance(CommandEnv env, NoLinkBox noLinkBox,
                              const MaintenanceExchange& exchangeOf) {
    return withLoggerLink(env, noLinkBox, [&](LinkKind link) {
        CommandOutcome outcome;
        if (const std::optional<QString> failure = failureOf([&] {
                LoggerExchange exchange(env.link, env.clock, env.trace);
                outcome = link == LinkKind::Hid ? exchangeOf.overHid(exchange)
                                                : exchangeOf.overSerial(exchange);
            })) {
            env.trace.line(QStringLiteral("command failed: %1").arg(*failure));
            outcome = {CommandResult::Failed, *failure};
        }
        env.link.closeComPort();
        return outcome;
    });
}

CommandOutcome setupOk(CommandEnv env) {
    env.dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
    return {};
}

CommandOutcome notAcknowledged(Command command) {
    return {CommandResult::Failed, QStringLiteral("no OK to %1").arg(commandBody(command))};
}

bool acknowledges(Command command, const QString& reply) {
    return judgeReply(command, reply) == ReplyVerdict::Acknowledged;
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

// How a command whose reply is only traced ended: a refusal, or no reply of its own, fails it.
// The window shows no box either way; the command line reports it.
CommandOutcome tracedReplyOutcome(Command command, const QString& reply) {
    const ReplyVerdict verdict = judgeReply(command, reply);
    if (verdict == ReplyVerdict::Refused) {
        return {CommandResult::Failed,
                QStringLiteral("the logger refused %1").arg(commandBody(command))};
    }
    if (verdict == ReplyVerdict::Empty || namesOtherCommand(command, reply)) {
        return {CommandResult::Failed, QStringLiteral("no reply to %1").arg(commandBody(command))};
    }
    return {};
}

CommandOutcome regenerateOverHid(LoggerExchange& exchange, CommandEnv env) {
    if (acknowledges(Command::RegenPdf, sendAndLookHid(exchange, env.clock, Command::RegenPdf))) {
        return setupOk(env);
    }
    return notAcknowledged(Command::RegenPdf);
}

// The first line after the command is dropped unexamined; then lines are read until one
// acknowledges the command. A line without "OK" is passed over at once; an empty read uses
// up a try, and the next read follows kRegenerateRetryWait later. A refusal ends the command at
// once.
CommandOutcome regenerateOverSerial(LoggerExchange& exchange, CommandEnv env) {
    sendAndReadLineSerial(exchange, Command::RegenPdf);
    int triesLeft = kRegenerateTries;
    while (true) {
        const QString line = exchange.takeReply(Command::RegenPdf);
        const ReplyVerdict verdict = judgeReply(Command::RegenPdf, line);
        if (verdict == ReplyVerdict::Acknowledged) {
            return setupOk(env);
        }
        if (verdict == ReplyVerdict::Refused) {
            env.dialogs.showError(getString("HINT"), getString("SAVE_DEVICE_ERROR"));
            return {CommandResult::Failed,
                    QStringLiteral("the logger refused %1").arg(commandBody(Command::RegenPdf))};
        }
        if (verdict != ReplyVerdict::Empty) {
            continue;
        }
        --triesLeft;
        if (triesLeft == 0) {
            env.dialogs.showError(getString("HINT"), getString("SAVE_DEVICE_ERROR"));
            return notAcknowledged(Command::RegenPdf);
        }
        env.clock.sleep(kRegenerateRetryWait);
    }
}

// Polls the reply to the restore for "OK"; once it comes the logger is reset.
CommandOutcome restoreOverHid(LoggerExchange& exchange, CommandEnv env) {
    exchange.send(Command::DevRestore);
    env.clock.sleep(kRestoreFirstLook);
    for (int poll = 1; poll <= kRestorePolls; ++poll) {
        const ReplyVerdict verdict =
            judgeReply(Command::DevRestore, exchange.takeReply(Command::DevRestore));
        if (verdict == ReplyVerdict::Acknowledged) {
            sendAndLookHid(exchange, env.clock, Command::DevReset);
            return setupOk(env);
        }
        if (verdict == ReplyVerdict::Refused) {
            break;
        }
        env.trace.line(QStringLiteral("no OK to %1 at look %2")
                           .arg(commandBody(Command::DevRestore))
                           .arg(poll));
        env.clock.sleep(kRestorePollWait);
    }
    env.dialogs.showError(getString("HINT"), getString("INTERNAL_DATA_ERROR"));
    return notAcknowledged(Command::DevRestore);
}

CommandOutcome sendOverSerial(LoggerExchange& exchange, Command command) {
    return tracedReplyOutcome(command, sendAndReadLineSerial(exchange, command));
}

} // namespace

CommandOutcome regeneratePdfReport(CommandEnv env) {
    return runMaintenance(
        env, NoLinkBox::WhenCannotOpen,
        {[env](LoggerExchange& exchange) { return regenerateOverHid(exchange, env); },
         [env](LoggerExchange& exchange) { return regenerateOverSerial(exchange, env); }});
}

CommandOutcome restoreLogger(CommandEnv env) {
    return runMaintenance(
        env, NoLinkBox::Always,
        {[env](LoggerExchange& exchange) { return restoreOverHid(exchange, env); },
         [](LoggerExchange& exchange) { return sendOverSerial(exchange, Command::DevRestore); }});
}

CommandOutcome switchToMode2(CommandEnv env) {
    return runMaintenance(
        env, NoLinkBox::Always,
        {[env](LoggerExchange& exchange) {
             return tracedReplyOutcome(Command::SetMode2,
                                       sendAndLookHid(exchange, env.clock, Command::SetMode2));
         },
         [](LoggerExchange& exchange) { return sendOverSerial(exchange, Command::SetMode2); }});
}
