#pragma once

#include "link/hid_platform.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// What a fake port lets the test see after the port itself is gone.
struct FakePortRecord {
    std::atomic<int> sends{0};
    std::atomic<bool> closed{false};
};

// A HID port whose own thread calls the input handler with the given reports, one after the
// other and round again, as fast as it can, from the open until `close`.
class StreamingHidPort final : public HidPort {
  public:
    StreamingHidPort(std::shared_ptr<FakePortRecord> record, std::vector<QByteArray> reports)
        : record_(std::move(record)), reports_(std::move(reports)),
          reader_([this] { streamUntilClosed(); }) {}
    ~StreamingHidPort() override {
        // Deliberately does not close: the test sees whether the channel closed it.
        stopThread();
    }

    bool hasOutputReport() const override { return true; }
    int send(const HidReport&) override {
        ++record_->sends;
        return static_cast<int>(kHidReportSize);
    }
    void setInputHandler(InputHandler handler) override {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    void close() override {
        stopThread();
        record_->closed = true;
    }
    QString describe() const override { return QStringLiteral("streaming test port"); }

  private:
    void stopThread() {
        stopping_ = true;
        if (reader_.joinable()) {
            reader_.join();
        }
    }

    void streamUntilClosed() {
        for (std::size_t index = 0; !stopping_; index = (index + 1) % reports_.size()) {
            std::lock_guard lock(mutex_);
            if (handler_) {
                handler_(reports_[index]);
            }
        }
    }

    std::shared_ptr<FakePortRecord> record_;
    std::vector<QByteArray> reports_;
    std::mutex mutex_;
    InputHandler handler_;
    std::atomic<bool> stopping_{false};
    std::thread reader_;
};

// Lists one device under any IDs and opens streaming ports, keeping a record of each.
class StreamingHidPlatform final : public HidPlatform {
  public:
    explicit StreamingHidPlatform(std::vector<QByteArray> reports) : reports_(std::move(reports)) {}

    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendorId, std::uint16_t productId) override {
        HidDeviceInfo info;
        info.path = QStringLiteral("stream");
        info.vendorId = vendorId;
        info.productId = productId;
        return {info};
    }
    std::unique_ptr<HidPort> open(const HidDeviceInfo&) override {
        records.push_back(std::make_shared<FakePortRecord>());
        return std::make_unique<StreamingHidPort>(records.back(), reports_);
    }

    std::vector<std::shared_ptr<FakePortRecord>> records;

  private:
    std::vector<QByteArray> reports_;
};
