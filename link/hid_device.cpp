/*
 * Runs a command-and-reply channel over one `HidPort`. `start` takes a device, `setcallback` then
 * routes its input reports to `read`, and `write` frames and sends a command. `read` shares the
 * last reply, the kept reports and the secrecy flag with the other methods, under `replyMutex_`.
 */
#include "link/hid_device.h"

#include "link/hid_framing.h"
#include "link/link_error.h"

hidDevice::hidDevice(HidPlatform& platform, Trace& trace, std::uint16_t vid, std::uint16_t pid)
    : platform_(platform), trace_(trace), vid_(vid), pid_(pid) {}

hidDevice::~hidDevice() {
    closeDevice();
}

void hidDevice::start() {
    refusedPath_.clear();
    refusalReason_.clear();
    std::unique_ptr<HidPort> opened;
    for (const HidDeviceInfo& info : platform_.enumerate(vid_, pid_)) {
        try {
            opened = platform_.open(info);
            openedPath_ = info.path;
            break;
        } catch (const HidPlatformError& error) {
            trace_.line(QStringLiteral("HID device listed but not opened: %1")
                            .arg(QString::fromStdString(error.what())));
            // With two refused devices, path and reason both stay those of the first; a later
            // device may still open.
            if (refusedPath_.isEmpty()) {
                refusedPath_ = info.path;
                refusalReason_ = QString::fromStdString(error.what());
            }
        }
    }
    if (!opened) {
        return;
    }
    device_ = std::move(opened);
    report_ = device_->hasOutputReport();
    alive_ = true;
    std::lock_guard lock(replyMutex_);
    strResult_.clear();
    reports_.clear();
}

void hidDevice::stop() {
    alive_ = false;
    // `device_` is closed but kept, so `describe` still answers afterwards and the destructor
    // closes it again, which `HidPort::close` allows.
    if (device_) {
        closeDevice();
        trace_.line(QStringLiteral("HID device closed"));
    }
}

void hidDevice::setcallback() {
    if (device_) {
        device_->setInputHandler([this](const QByteArray& report) { read(report); });
    }
}

void hidDevice::read(const QByteArray& report) {
    QString reply = replyTextFromInputReport(report);
    bool secret = false;
    {
        std::lock_guard lock(replyMutex_);
        secret = replyIsSecret_;
        strResult_ = reply.toStdU16String();
        reports_.push_back(strResult_);
        // The 65th untaken report pushes out the oldest.
        if (reports_.size() > kKeptReports) {
            reports_.pop_front();
        }
    }
    trace_.line(QStringLiteral("HID reply: ") +
                (secret ? QStringLiteral("(password reply not shown)") : reply));
}

bool hidDevice::write(const QString& strATCommand, ReplyTracing replies) {
    {
        // Done before the send, because the reply may reach `read` on the other thread before
        // `send` returns, and clearing later could wipe it. `reports_` is left alone, so late
        // replies to earlier commands survive.
        std::lock_guard lock(replyMutex_);
        strResult_.clear();
        replyIsSecret_ = replies == ReplyTracing::Hidden;
    }
    // Framing precedes the device check, so an unsendable command raises even when no device is
    // held.
    const HidReport report = buildOutputReport(strATCommand);
    if (!device_ || !report_) {
        return false;
    }
    if (device_->send(report) < 0) {
        throw LinkFailure("the HID device did not take the command");
    }
    return true;
}

QString hidDevice::strResult() const {
    std::lock_guard lock(replyMutex_);
    return QString::fromStdU16String(strResult_);
}

std::vector<QString> hidDevice::takeReports() {
    std::deque<std::u16string> taken;
    {
        std::lock_guard lock(replyMutex_);
        // Swapping keeps the lock short: the conversion to `QString` runs without holding up
        // `read`.
        taken.swap(reports_);
    }
    std::vector<QString> texts;
    texts.reserve(taken.size());
    for (const std::u16string& report : taken) {
        texts.push_back(QString::fromStdU16String(report));
    }
    return texts;
}

QString hidDevice::describe() const {
    return device_ ? device_->describe() : QString();
}

void hidDevice::closeDevice() {
    if (device_) {
        device_->close();
    }
}
