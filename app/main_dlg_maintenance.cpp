// The one-shot maintenance commands: regenerate the logger's PDF report, restore the logger,
// switch it to mode 2.
#include "app/main_dlg.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"
#include "protocol/logger_exchange.h"
#include "protocol/reply_values.h"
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
struct MaintenanceExchange {
    std::function<void(LoggerExchange&)> overHid;
    std::function<void(LoggerExchange&)> overSerial;
};

// Runs the exchange of the link that the search opened, if it opened one: traces the link,
// registers the HID reply handler, runs the exchange (which shows its own box), and closes
// the link on every way out. A failure the link raises is traced and ends the command without
// a box.
void runOverOpenLink(const AppContext& ctx, const MaintenanceExchange& exchangeOf) {
    const int deviceType = ctx.link.deviceType();
    if (deviceType != ConnectionManager::kHidLink && deviceType != ConnectionManager::kSerialLink) {
        return;
    }
    try {
        if (deviceType == ConnectionManager::kHidLink) {
            ctx.trace.line(QStringLiteral("HID device: %1").arg(ctx.link.hidDevice()->describe()));
            ctx.link.hidDevice()->setcallback();
        } else {
            ctx.trace.line(QStringLiteral("serial port: %1").arg(ctx.link.ser()->name()));
        }
        LoggerExchange exchange(ctx.link, ctx.trace);
        if (exchange.kind() == LinkKind::Hid) {
            exchangeOf.overHid(exchange);
        } else {
            exchangeOf.overSerial(exchange);
        }
    } catch (const std::exception& failure) {
        ctx.trace.line(QStringLiteral("command failed: %1").arg(QString::fromUtf8(failure.what())));
    }
    ctx.link.closeComPort();
}

void showSetupOk(const AppContext& ctx) {
    ctx.dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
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

void regenerateOverHid(LoggerExchange& exchange, const AppContext& ctx) {
    if (holdsOk(sendAndLookHid(exchange, ctx.clock, Command::RegenPdf))) {
        showSetupOk(ctx);
    }
}

// The first line after the command is dropped unexamined; then lines are read until one holds
// "OK". A line without "OK" is passed over at once; an empty read uses up a try, and the next
// read follows 0.2 s later.
void regenerateOverSerial(LoggerExchange& exchange, const AppContext& ctx) {
    sendAndReadLineSerial(exchange, Command::RegenPdf);
    int triesLeft = regenerateTries;
    while (true) {
        const QString line = exchange.takeReply(Command::RegenPdf);
        if (holdsOk(line)) {
            showSetupOk(ctx);
            return;
        }
        if (!line.isEmpty()) {
            continue;
        }
        --triesLeft;
        if (triesLeft == 0) {
            ctx.dialogs.showError(getString("HINT"), getString("SAVE_DEVICE_ERROR"));
            return;
        }
        ctx.clock.sleep(regenerateRetryWait);
    }
}

// Polls the reply to the restore for "OK"; once it comes the logger is reset.
void restoreOverHid(LoggerExchange& exchange, const AppContext& ctx) {
    exchange.send(Command::DevRestore, commandText(Command::DevRestore));
    ctx.clock.sleep(restoreFirstWait);
    for (int poll = 1; poll <= restorePolls; ++poll) {
        if (holdsOk(exchange.takeReply(Command::DevRestore))) {
            sendAndLookHid(exchange, ctx.clock, Command::DevReset);
            showSetupOk(ctx);
            return;
        }
        ctx.trace.line(QStringLiteral("no OK to DEVRESTORE: at look %1").arg(poll));
        ctx.clock.sleep(restorePollWait);
    }
    ctx.dialogs.showError(getString("HINT"), getString("INTERNAL_DATA_ERROR"));
}

void showNoDevice(const AppContext& ctx) {
    ctx.dialogs.showError(getString("HINT"), getString("NO_DEVICE"));
}

} // namespace

void MainDlg::regeneratePDF() {
    // When nothing is found no link is open and the command ends without a box.
    ctx_.link.openComPort();
    runOverOpenLink(ctx_,
                    {[this](LoggerExchange& exchange) { regenerateOverHid(exchange, ctx_); },
                     [this](LoggerExchange& exchange) { regenerateOverSerial(exchange, ctx_); }});
}

void MainDlg::restoreDevice() {
    if (!ctx_.link.openComPort()) {
        showNoDevice(ctx_);
        return;
    }
    runOverOpenLink(ctx_, {[this](LoggerExchange& exchange) { restoreOverHid(exchange, ctx_); },
                           [](LoggerExchange& exchange) {
                               sendAndReadLineSerial(exchange, Command::DevRestore);
                           }});
}

void MainDlg::resetDevice() {
    if (!ctx_.link.openComPort()) {
        showNoDevice(ctx_);
        return;
    }
    runOverOpenLink(ctx_, {[this](LoggerExchange& exchange) {
                               sendAndLookHid(exchange, ctx_.clock, Command::SetMode2);
                           },
                           [](LoggerExchange& exchange) {
                               sendAndReadLineSerial(exchange, Command::SetMode2);
                           }});
}
