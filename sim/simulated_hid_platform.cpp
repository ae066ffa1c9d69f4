/*
 * Simulates the HID layer: attach registers a logger, enumerate lists those present under an id
 * pair, and open makes a port to one of them. Port and logger meet in a shared HidLinkEnd: send
 * passes a command to the logger, and replies come back through deliver as input reports to the
 * port's handler. The link end's mutex guards the handler and the closed and gone flags, so
 * closing or unplugging cannot overlap a delivery. The platform guards its device list with a
 * mutex of its own.
 */
#include "sim/simulated_hid_platform.h"

#include "link/hid_framing.h"

#include <mutex>
#include <thread>

namespace {

// The port's end of the link: turns replies into input reports and delivers them.
class HidLinkEnd final : public ReplySink {
  public:
    void deliver(const QByteArray& reply) override {
        // The test for start == 0 lets an empty reply still send one blank report. A longer reply
        // is cut into several reports, each zero-filled, with byte 0 left at zero and the text
        // from byte 1.
        for (qsizetype start = 0; start == 0 || start < reply.size();
             start += kMaxHidCommandLength) {
            QByteArray report(static_cast<qsizetype>(kHidReportSize), '\0');
            const QByteArray piece = reply.mid(start, kMaxHidCommandLength);
            report.replace(1, piece.size(), piece);
            deliverOnReaderThread(report);
        }
    }

    void vanish() override {
        std::lock_guard lock(mutex_);
        gone_ = true;
    }

    void setHandler(HidPort::InputHandler handler) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }

    // Once this returns the handler is not called again, so what it refers to may be destroyed. It
    // must not be called from inside the handler, because the delivery holds the mutex meanwhile.
    void close() {
        std::lock_guard lock(mutex_); // waits for a delivery in progress
        closed_ = true;
        handler_ = nullptr;
    }

    bool usable() const {
        std::lock_guard lock(mutex_);
        return !closed_ && !gone_;
    }

    bool alive() const override { return usable(); }

  private:
    // The handler runs on a thread other than the caller's. Joining it keeps the reports in order
    // and keeps `this` valid for the thread. The caller must not hold mutex_, or the join would
    // wait forever.
    void deliverOnReaderThread(const QByteArray& report) {
        std::thread reader([this, report] {
            std::lock_guard lock(mutex_);
            if (!closed_ && !gone_ && handler_) {
                handler_(report);
            }
        });
        reader.join();
    }

    mutable std::mutex mutex_;
    HidPort::InputHandler handler_;
    bool closed_ = false;
    bool gone_ = false;
};

class SimulatedHidPort final : public HidPort {
  public:
    SimulatedHidPort(std::shared_ptr<SimulatedLogger> logger, bool hasOutputReport,
                     QString description)
        : logger_(std::move(logger)), end_(std::make_shared<HidLinkEnd>()),
          hasOutputReport_(hasOutputReport), description_(std::move(description)) {
        // The link end is shared so that a logger still holding it after the port is destroyed
        // finds a closed end.
        logger_->linkOpened(end_);
    }
    ~SimulatedHidPort() override { close(); }

    bool hasOutputReport() const override { return hasOutputReport_; }

    int send(const HidReport& report) override {
        // usable() releases the lock before receive runs, so a reply delivered at once can take
        // it.
        if (!end_->usable()) {
            return -1;
        }
        const auto* bytes = reinterpret_cast<const char*>(report.data() + 1);
        // The text starts after byte 0 and ends at the first zero byte, or at the end of a full
        // report.
        const QByteArray text(bytes, static_cast<qsizetype>(qstrnlen(bytes, report.size() - 1)));
        logger_->receive(QString::fromLatin1(text), end_);
        return static_cast<int>(report.size());
    }

    void setInputHandler(InputHandler handler) override { end_->setHandler(std::move(handler)); }
    void close() override { end_->close(); }
    QString describe() const override { return description_; }

  private:
    std::shared_ptr<SimulatedLogger> logger_;
    std::shared_ptr<HidLinkEnd> end_;
    bool hasOutputReport_;
    QString description_;
};

} // namespace

void SimulatedHidPlatform::attach(std::shared_ptr<SimulatedLogger> logger, HidIdPair ids,
                                  SimulatedHidOptions options) {
    std::lock_guard lock(mutex_);
    // The number is the count of devices before this one, so the first default path is
    // "sim-hid-0".
    const QString path =
        options.path.isEmpty() ? QStringLiteral("sim-hid-%1").arg(devices_.size()) : options.path;
    devices_.push_back({std::move(logger), ids, options, path});
}

std::vector<HidDeviceInfo> SimulatedHidPlatform::enumerate(std::uint16_t vendorId,
                                                           std::uint16_t productId) {
    ++enumerateCount_;
    std::lock_guard lock(mutex_);
    std::vector<HidDeviceInfo> found;
    for (const Device& device : devices_) {
        if (device.ids.vendorId == vendorId && device.ids.productId == productId &&
            device.logger->present()) {
            found.push_back({.path = device.path,
                             .vendorId = vendorId,
                             .productId = productId,
                             .manufacturer = QStringLiteral("Simulated"),
                             .product = QStringLiteral("Logger"),
                             .serialNumber = device.logger->state().deviceId});
        }
    }
    return found;
}

// Looks the device up by path alone, since several loggers can share an id pair. A logger
// unplugged after it was enumerated throws, just as one set to fail does.
std::unique_ptr<HidPort> SimulatedHidPlatform::open(const HidDeviceInfo& info) {
    ++openCount_;
    std::lock_guard lock(mutex_);
    for (const Device& device : devices_) {
        if (device.path != info.path) {
            continue;
        }
        if (device.options.failsToOpen || !device.logger->present()) {
            throw HidPlatformError("cannot open " + info.path.toStdString());
        }
        const QString description = QStringLiteral("simulated HID logger %1 (%2/%3)")
                                        .arg(info.path)
                                        .arg(info.vendorId)
                                        .arg(info.productId);
        return std::make_unique<SimulatedHidPort>(device.logger, device.options.hasOutputReport,
                                                  description);
    }
    throw HidPlatformError("no such device " + info.path.toStdString());
}
