/*
 * Implements the HID platform on hidapi. `enumerate` copies hidapi's device list, and `open` turns
 * one entry into a `HidapiPort`, whose reader thread polls the handle and passes reports to the
 * registered handler. Closing raises a stop flag, joins that thread and then releases the handle.
 */
#include "link/hidapi_platform.h"

#include "link/device_descriptor.h"
#include "link/link_timings.h"

#include <array>
#include <atomic>
#include <hidapi.h>
#include <mutex>
#include <thread>

namespace {

QString textOf(const wchar_t* text) {
    // A string that hidapi leaves null becomes the empty text.
    return text ? QString::fromWCharArray(text) : QString();
}

QString lastHidError(hid_device* device) {
    return textOf(hid_error(device));
}

QString describeDevice(const HidDeviceInfo& info) {
    return QStringLiteral("HID device %1 (vendor 0x%2, product 0x%3, %4 %5, serial %6)")
        .arg(info.path)
        .arg(info.vendorId, 4, 16, QChar(u'0'))
        .arg(info.productId, 4, 16, QChar(u'0'))
        .arg(info.manufacturer, info.product, info.serialNumber);
}

// One opened device. A reader thread runs from the open to the close and hands each input
// report, report ID first, to the registered handler; reports that come while no handler is
// registered are dropped.
class HidapiPort final : public HidPort {
  public:
    // The reader thread starts inside this initialiser list, so it may already be polling before
    // the constructor returns.
    HidapiPort(hid_device* handle, ReportDescriptorFacts facts, QString description)
        : handle_(handle), facts_(facts), description_(std::move(description)),
          reader_([this] { readUntilClosed(); }) {}
    ~HidapiPort() override { close(); }

    HidapiPort(const HidapiPort&) = delete;
    HidapiPort& operator=(const HidapiPort&) = delete;

    bool hasOutputReport() const override { return facts_.hasOutputReport; }

    int send(const HidReport& report) override {
        if (closed_) {
            return -1;
        }
        return hid_write(handle_, report.data(), report.size());
    }

    void setInputHandler(InputHandler handler) override {
        std::lock_guard lock(handlerMutex_);
        handler_ = std::move(handler);
    }

    // The order matters: the reader uses `handle_` until it is joined, so `hid_close` must come
    // last. The join lasts up to about one 50 ms poll plus any handler call in progress. Calling
    // this from the handler would make the thread join itself.
    void close() override {
        if (closed_) {
            return;
        }
        closed_ = true;
        stopping_ = true;
        reader_.join();
        hid_close(handle_);
    }

    QString describe() const override { return description_; }

  private:
    void readUntilClosed() {
        std::array<unsigned char, kHidLargestInputReport> buffer{};
        while (!stopping_) {
            // Zero means that the poll timed out without a report; the loop then looks at
            // `stopping_` again.
            const int count = hid_read_timeout(handle_, buffer.data(), buffer.size(),
                                               static_cast<int>(kHidReaderPoll.count()));
            if (count < 0) {
                // Only the thread ends here; the handle stays open until `close` joins the thread
                // and releases it.
                return; // the device is gone
            }
            if (count > 0) {
                deliver(buffer.data(), count);
            }
        }
    }

    void deliver(const unsigned char* bytes, int count) {
        QByteArray report;
        // Handlers expect the ID first, so an unnumbered report 4F 4B is delivered as 00 4F 4B. A
        // numbered one already begins with its ID.
        if (!facts_.numberedReports) {
            report.append('\0'); // hidapi leaves the report ID 0 out
        }
        report.append(reinterpret_cast<const char*>(bytes), count);
        // Held during the handler call, so `setInputHandler` waits for a running call to end. A
        // handler that called `setInputHandler` itself would deadlock.
        std::lock_guard lock(handlerMutex_);
        if (handler_) {
            handler_(report);
        }
    }

    hid_device* handle_;
    ReportDescriptorFacts facts_;
    QString description_;
    bool closed_ = false; // GUI thread only
    std::atomic<bool> stopping_{false};
    std::mutex handlerMutex_;
    InputHandler handler_; // guarded by handlerMutex_
    std::thread reader_;   // last: starts once everything above is set
};

} // namespace

HidapiPlatform::HidapiPlatform() {
    hid_init();
}

HidapiPlatform::~HidapiPlatform() {
    hid_exit();
}

std::vector<HidDeviceInfo> HidapiPlatform::enumerate(std::uint16_t vendorId,
                                                     std::uint16_t productId) {
    std::vector<HidDeviceInfo> found;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* entry = list; entry != nullptr; entry = entry->next) {
        // The texts are copied into `QString`s because the list and its strings are freed below.
        found.push_back({.path = QString::fromLocal8Bit(entry->path),
                         .vendorId = entry->vendor_id,
                         .productId = entry->product_id,
                         .manufacturer = textOf(entry->manufacturer_string),
                         .product = textOf(entry->product_string),
                         .serialNumber = textOf(entry->serial_number)});
    }
    hid_free_enumeration(list);
    return found;
}

std::unique_ptr<HidPort> HidapiPlatform::open(const HidDeviceInfo& info) {
    // Reverses the `fromLocal8Bit` conversion made in `enumerate`.
    hid_device* handle = hid_open_path(info.path.toLocal8Bit().constData());
    if (handle == nullptr) {
        // No handle exists after a failed open, so the error is asked for with null.
        throw HidPlatformError(QStringLiteral("cannot open %1: %2")
                                   .arg(info.path, lastHidError(nullptr))
                                   .toStdString());
    }
    return std::make_unique<HidapiPort>(handle, descriptorFactsOf(info.path), describeDevice(info));
}
