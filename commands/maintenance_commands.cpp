// The one-shot maintenance commands: regenerate the logger's PDF report, restore the logger,
// switch it to mode 2.
#include "commands/maintenance_commands.h"

#include "commands/logger_link.h"
#include "link/connection_manager.h"
#include "protocol/logger_exchange.h"
#include "protocol/reply_values.h"
#include "protocol/reply_verdict.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "ui_text/language.h"

#include <functional>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds hidReplyWait = 200ms;
// Regenerate over serial: empty reads allowed, and the wait after each that leaves a try.
constexpr int regenerateTries = 3;
constexpr std::chrono::milliseconds regenerateRetryWait = 200ms;
// Restore over HID: the first look 0.5 s after the command, then up to five looks 1 s apart.
constexpr std::chrono::milliseconds restoreFirstWait = 500ms;
constexpr std::chrono::milliseconds restorePollWait = 1000ms;
constexpr int restorePolls = 5;

// What one maintenance command does over each link once it is open.
using LinkExchange = std::function<CommandOutcome(LoggerExchange&)>;
struct MaintenanceExchange {
    LinkExchange overHid;
    LinkExchange overSerial;
};

// Whether the box for "nothing found" belongs to the command.
enum class NotFoundBox { Shown, None };

// Opens the link, runs the exchange of the link that opened (which shows its own box), and
// closes the link on every way out. A failure the link raises is traced and ends the command
// without a box.
CommandOutcome runMaintenance(CommandEnv env, NotFoundBox notFoundBox,
                              const MaintenanceExchange& exchangeOf) {
    const OpenedLink opened = openLoggerLink(env.link, env.trace);
    if (!opened.open()) {
        if (opened.result == CommandResult::CannotOpen || notFoundBox == NotFoundBox::Shown) {
            showNoLink(env.dialogs, opened);
        }
        return noLinkOutcome(opened);
    }
    CommandOutcome outcome;
    try {
        LoggerExchange exchange(env.link, env.trace);
        outcome = opened.kind == LinkKind::Hid ? exchangeOf.overHid(exchange)
                                               : exchangeOf.overSerial(exchange);
    } catch (const std::exception& failure) {
        const QString detail = QString::fromUtf8(failure.what());
        env.trace.line(QStringLiteral("command failed: %1").arg(detail));
        outcome = {CommandResult::Failed, detail};
    }
    env.link.closeComPort();
    return outcome;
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

// Sends a command without argument and looks at the last-reply text 0.2 s later.
QString sendAndLookHid(LoggerExchange& exchange, Clock& clock, Command command) {
    exchange.send(command, commandText(command));
    clock.sleep(hidReplyWait);
    return exchange.takeReply(command);
}

// Sends a command without argument and reads one line, traced and not examined.
void sendAndReadLineSerial(LoggerExchange& exchange, Command command) {
    exchange.send(command, commandText(command));
    exchange.takeRawLine(command);
}

CommandOutcome regenerateOverHid(LoggerExchange& exchange, CommandEnv env) {
    if (acknowledges(Command::RegenPdf, sendAndLookHid(exchange, env.clock, Command::RegenPdf))) {
        return setupOk(env);
    }
    return notAcknowledged(Command::RegenPdf);
}

// The first line after the command is dropped unexamined; then lines are read until one
// acknowledges the command. A line without "OK" is passed over at once; an empty read uses
// up a try, and the next read follows 0.2 s later. A refusal ends the command at once.
CommandOutcome regenerateOverSerial(LoggerExchange& exchange, CommandEnv env) {
    sendAndReadLineSerial(exchange, Command::RegenPdf);
    int triesLeft = regenerateTries;
    while (true) {
        const QString line = exchange.takeReply(Command::RegenPdf);
        const ReplyVerdict verdict = judgeReply(Command::RegenPdf, line);
        if (verdict == ReplyVerdict::Acknowledged) {
            return setupOk(env);
        }
        if (verdict == ReplyVerdict::Refused) {
            env.dialogs.showError(getString("HINT"), getString("SAVE_DEVICE_ERROR"));
            return {CommandResult::Failed, QStringLiteral("the logger refused REGENPDF:")};
        }
        if (verdict != ReplyVerdict::Empty) {
            continue;
        }
        --triesLeft;
        if (triesLeft == 0) {
            env.dialogs.showError(getString("HINT"), getString("SAVE_DEVICE_ERROR"));
            return notAcknowledged(Command::RegenPdf);
        }
        env.clock.sleep(regenerateRetryWait);
    }
}

// Polls the reply to the restore for "OK"; once it comes the logger is reset.
CommandOutcome restoreOverHid(LoggerExchange& exchange, CommandEnv env) {
    exchange.send(Command::DevRestore, commandText(Command::DevRestore));
    env.clock.sleep(restoreFirstWait);
    for (int poll = 1; poll <= restorePolls; ++poll) {
        const ReplyVerdict verdict =
            judgeReply(Command::DevRestore, exchange.takeReply(Command::DevRestore));
        if (verdict == ReplyVerdict::Acknowledged) {
            sendAndLookHid(exchange, env.clock, Command::DevReset);
            return setupOk(env);
        }
        if (verdict == ReplyVerdict::Refused) {
            break;
        }
        env.trace.line(QStringLiteral("no OK to DEVRESTORE: at look %1").arg(poll));
        env.clock.sleep(restorePollWait);
    }
    env.dialogs.showError(getString("HINT"), getString("INTERNAL_DATA_ERROR"));
    return notAcknowledged(Command::DevRestore);
}

CommandOutcome sendOverSerial(LoggerExchange& exchange, Command command) {
    sendAndReadLineSerial(exchange, command);
    return {};
}

} // namespace

CommandOutcome regeneratePdfReport(CommandEnv env) {
    return runMaintenance(
        env, NotFoundBox::None,
        {[env](LoggerExchange& exchange) { return regenerateOverHid(exchange, env); },
         [env](LoggerExchange& exchange) { return regenerateOverSerial(exchange, env); }});
}

CommandOutcome restoreLogger(CommandEnv env) {
    return runMaintenance(
        env, NotFoundBox::Shown,
        {[env](LoggerExchange& exchange) { return restoreOverHid(exchange, env); },
         [](LoggerExchange& exchange) { return sendOverSerial(exchange, Command::DevRestore); }});
}

CommandOutcome switchToMode2(CommandEnv env) {
    return runMaintenance(
        env, NotFoundBox::Shown,
        {[env](LoggerExchange& exchange) {
             sendAndLookHid(exchange, env.clock, Command::SetMode2);
             return CommandOutcome{};
         },
         [](LoggerExchange& exchange) { return sendOverSerial(exchange, Command::SetMode2); }});
}
