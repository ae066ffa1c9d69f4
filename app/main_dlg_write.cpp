// Save to Device: the input checks, then the fixed write sequences over HID and serial.
#include "app/main_dlg.h"
#include "config/clock_strings.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"
#include "protocol/logger_exchange.h"
#include "protocol/reply_idioms.h"
#include "protocol/reply_values.h"
#include "protocol/serial_decoding.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "ui_text/language.h"

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// A step of the write that cannot go on; the write ends with "Setup device failed.".
class WriteStepFailed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How a write sequence that raised no failure ended.
enum class WriteEnd {
    Complete,
    NoClockString, // the user declined to retry the clock string
};

// Over HID each reply is looked at 0.2 s after its command; over serial the lines that are
// only traced are read 0.1 s after their command.
constexpr std::chrono::milliseconds hidReplyWait = 200ms;
constexpr std::chrono::milliseconds serialTracedReplyWait = 100ms;

// The steps of one write over an open link, with the link's waits.
class WriteSteps {
  public:
    WriteSteps(LoggerExchange& exchange, const AppContext& ctx) : exchange_(exchange), ctx_(ctx) {}

    // "GETMODE:", the first command of a write. Its value is cut and not used. Over serial the
    // one line is read at once and must be valid UTF-8.
    void askMode() {
        exchange_.send(Command::GetMode, commandText(Command::GetMode));
        const ReplyRule rule = replyRule(Command::GetMode, exchange_.kind());
        QString reply;
        if (hid()) {
            ctx_.clock.sleep(hidReplyWait);
            reply = exchange_.takeReply(Command::GetMode);
        } else {
            const std::optional<QString> line =
                decodeReplyLineStrict(exchange_.takeRawLine(Command::GetMode));
            if (!line) {
                throw WriteStepFailed("the reply to GETMODE: is not valid UTF-8");
            }
            reply = *line;
        }
        if (const std::optional<QString> mode = valueAfterKey(reply, rule.marker)) {
            ctx_.trace.line(QStringLiteral("value: %1").arg(*mode));
        }
    }

    // A command whose argument comes straight from the record; its reply is only traced.
    void sendFromRecord(Command command) { sendTracedOnly(command, textFromRecord(command)); }

    // A command whose reply is only traced: looked at once 0.2 s later over HID, one line
    // read 0.1 s later over serial.
    void sendTracedOnly(Command command, const QString& text) {
        exchange_.send(command, text);
        if (hid()) {
            ctx_.clock.sleep(hidReplyWait);
            exchange_.takeReply(command);
        } else {
            ctx_.clock.sleep(serialTracedReplyWait);
            exchange_.takeRawLine(command);
        }
    }

    // A command that the logger must acknowledge with "OK": over HID the first look comes
    // 0.2 s after it, over serial the lines are read at once.
    void sendAcknowledged(Command command, const QString& text) {
        exchange_.send(command, text);
        const TakeReply takeReply = [&] { return exchange_.takeReply(command); };
        bool acknowledged = false;
        if (hid()) {
            ctx_.clock.sleep(hidReplyWait);
            acknowledged = waitForOkHid(takeReply, ctx_.clock);
        } else {
            acknowledged = waitForOkSerial(takeReply);
        }
        if (!acknowledged) {
            throw WriteStepFailed(
                QStringLiteral("no OK to %1").arg(commandBody(command)).toStdString());
        }
    }

    void sendAcknowledgedFromRecord(Command command) {
        sendAcknowledged(command, textFromRecord(command));
    }

    // The clock string of this moment for the zone of the record; no value when the user
    // declined to try again.
    std::optional<QString> clockString() {
        return getTime2(ctx_.settingData.timezone, ctx_.clock, ctx_.dialogs, ctx_.trace);
    }

  private:
    bool hid() const { return exchange_.kind() == LinkKind::Hid; }

    QString textFromRecord(Command command) const {
        const std::optional<QString> text = recordCommandText(command, ctx_.settingData);
        if (!text) {
            throw WriteStepFailed(
                QStringLiteral("no argument for %1").arg(commandBody(command)).toStdString());
        }
        return *text;
    }

    LoggerExchange& exchange_;
    const AppContext& ctx_;
};

WriteEnd writeHidSteps(WriteSteps& steps, const SETTINGDATA& record, const QString& deviceMode) {
    steps.askMode();
    steps.sendFromRecord(Command::SetUnit);
    steps.sendFromRecord(Command::SetTempPeriod);
    steps.sendFromRecord(Command::SetStartDelay);
    const std::optional<QString> clockString = steps.clockString();
    if (!clockString) {
        return WriteEnd::NoClockString;
    }
    steps.sendAcknowledged(Command::SetTime, commandText(Command::SetTime, *clockString));
    steps.sendFromRecord(Command::SetHighTemp);
    steps.sendFromRecord(Command::SetLowTemp);
    if (isHumidityModel(deviceMode)) {
        steps.sendFromRecord(Command::SetHighHumi);
        steps.sendFromRecord(Command::SetLowHumi);
    }
    steps.sendFromRecord(Command::KeyStopEnableSet);
    steps.sendFromRecord(Command::SetBootMode);
    if (record.startMode.toWholeNumber() == 1) {
        // A second clock string, only for its zone part.
        const std::optional<QString> zoneSource = steps.clockString();
        if (!zoneSource) {
            return WriteEnd::NoClockString;
        }
        steps.sendAcknowledged(
            Command::SetBootTime,
            commandText(Command::SetBootTime, timedStartString(record.startTime, *zoneSource)));
    }
    steps.sendFromRecord(Command::SetPdfPassword);
    steps.sendTracedOnly(Command::DevReset, commandText(Command::DevReset));
    return WriteEnd::Complete;
}

WriteEnd writeSerialSteps(WriteSteps& steps) {
    steps.askMode();
    steps.sendFromRecord(Command::SetTempPeriod);
    steps.sendFromRecord(Command::SetStartDelay);
    const std::optional<QString> clockString = steps.clockString();
    if (!clockString) {
        return WriteEnd::NoClockString;
    }
    steps.sendAcknowledged(Command::SetTime, commandText(Command::SetTime, *clockString));
    steps.sendFromRecord(Command::SetHighTemp);
    steps.sendFromRecord(Command::SetLowTemp);
    steps.sendFromRecord(Command::KeyStopEnableSet);
    steps.sendAcknowledgedFromRecord(Command::SetPdfPassword);
    return WriteEnd::Complete;
}

// Runs the write steps of `link` over the open link and ends the write: the link is closed on
// every way out, over HID before "Setup device OK." shows, over serial after the user has
// closed it. Only a complete write reloads the form.
void runWriteSequence(const AppContext& ctx, MainDlg& dlg, LinkKind link) {
    WriteEnd end = WriteEnd::Complete;
    try {
        LoggerExchange exchange(ctx.link, ctx.trace);
        WriteSteps steps(exchange, ctx);
        end = link == LinkKind::Hid ? writeHidSteps(steps, ctx.settingData, ctx.deviceMode)
                                    : writeSerialSteps(steps);
    } catch (const std::exception& failure) {
        ctx.trace.line(QStringLiteral("write failed: %1").arg(QString::fromUtf8(failure.what())));
        ctx.dialogs.showError(getString("HINT"), getString("SAVE_DEVICE_ERROR"));
        ctx.link.closeComPort();
        return;
    }
    if (end == WriteEnd::NoClockString) {
        ctx.trace.line(QStringLiteral("write ended: no clock string"));
        if (link == LinkKind::Hid) {
            ctx.dialogs.showError(getString("HINT"), QStringLiteral("Get Time Error!"));
        }
        ctx.link.closeComPort();
        return;
    }
    ctx.trace.line(QStringLiteral("write complete"));
    if (link == LinkKind::Hid) {
        ctx.link.closeComPort();
        ctx.dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
    } else {
        ctx.dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
        ctx.link.closeComPort();
    }
    dlg.reloadData();
}

} // namespace

void MainDlg::saveDeviceSetting() {
    if (!checkInputData()) {
        return;
    }
    if (!ctx_.link.openComPort()) {
        ctx_.dialogs.showError(getString("HINT"), getString("NO_DEVICE"));
        return;
    }
    if (ctx_.link.deviceType() == ConnectionManager::kHidLink) {
        ctx_.trace.line(QStringLiteral("HID device: %1").arg(ctx_.link.hidDevice()->describe()));
        saveDeviceSettingViaHid();
        return;
    }
    ctx_.trace.line(QStringLiteral("serial port: %1").arg(ctx_.link.ser()->name()));
    runWriteSequence(ctx_, *this, LinkKind::Serial);
}

void MainDlg::saveDeviceSettingViaHid() {
    ctx_.link.hidDevice()->setcallback();
    runWriteSequence(ctx_, *this, LinkKind::Hid);
}
