// A write over the computer's own serial port (Qt SerialPort on Linux, the Win32 back end on
// Windows), to a stand-in logger on the other port of a connected pair, that stops answering
// and taking bytes in the middle of the write: the write ends within its waits, or at once
// when the window closes meanwhile, and the port is closed either way. Without a pair
// (KELVANE_SERIAL_PAIR, see tests/support/serial_pair.h) the test skips.
#include "commands/write_sequence.h"
#include "link/connection_manager.h"
#include "link/hid_platform.h"
#include "link/logger_ids.h"
#include "link/system_serial_platform.h"
#include "seams/clock.h"
#include "tests/support/capturing_trace.h"
#include "tests/support/serial_pair.h"
#include "tests/support/writable_record.h"

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

class NoHidDevices final : public HidPlatform {
  public:
    std::vector<HidDeviceInfo> enumerate(std::uint16_t, std::uint16_t) override { return {}; }
    std::unique_ptr<HidPort> open(const HidDeviceInfo&) override { return nullptr; }
};

constexpr int answered = 3;

// Where the stand-in logger stands, shared by its thread, the tool's port and the test.
struct LoggerState {
    std::atomic<bool> stalled{false}; // the port no longer drains
    std::atomic<bool> finished{false};
    QElapsedTimer stalledFor;
};

// The tool's side of the pair: the real port, which the logger stops draining after its
// answered commands (the port is filled up before the next command, as a logger whose USB
// endpoint no longer takes data leaves it).
class StallingPort final : public SerialPort {
  public:
    StallingPort(std::unique_ptr<SerialPort> port, LoggerState& logger, bool& closed)
        : port_(std::move(port)), logger_(logger), closed_(closed) {}

    bool isOpen() const override { return port_->isOpen(); }
    QString name() const override { return port_->name(); }
    bool write(const QByteArray& bytes) override {
        if (++writes_ == answered + 1) {
            // The pseudo-terminals move a few more kilobytes on after a write gave up.
            logger_.stalledFor.start();
            logger_.stalled = true;
            for (int fill = 0; fill < 3; ++fill) {
                port_->write(QByteArray(1024 * 1024, '~'));
                std::this_thread::sleep_for(200ms);
            }
        }
        return port_->write(bytes);
    }
    QByteArray readLine() override { return port_->readLine(); }
    void close() override {
        port_->close();
        closed_ = true;
    }
    void stopWaitsWhen(std::function<bool()> stopNow) override {
        port_->stopWaitsWhen(std::move(stopNow));
    }

  private:
    std::unique_ptr<SerialPort> port_;
    LoggerState& logger_;
    bool& closed_;
    int writes_ = 0;
};

// The pair's tool port, listed as a logger's, opened with the time-outs asked or with a longer
// write time-out (a driver that holds a write long).
class PairPorts final : public SerialPlatform {
  public:
    PairPorts(const SerialPair& pair, LoggerState& logger,
              std::optional<std::chrono::milliseconds> writeTimeout)
        : pair_(pair), logger_(logger), writeTimeout_(writeTimeout) {}

    std::vector<SerialPortInfo> ports() override {
        return {{pair_.toolName(), kSerialDescriptionTexts[0]}};
    }
    std::unique_ptr<SerialPort> open(const QString& name, int baudRate,
                                     std::chrono::milliseconds readTimeout,
                                     std::chrono::milliseconds writeTimeout) override {
        closed = false;
        return std::make_unique<StallingPort>(
            system_.open(name, baudRate, readTimeout, writeTimeout_.value_or(writeTimeout)),
            logger_, closed);
    }

    bool closed = true;

  private:
    const SerialPair& pair_;
    LoggerState& logger_;
    std::optional<std::chrono::milliseconds> writeTimeout_;
    SystemSerialPlatform system_;
};

// Answers "OK" to the first `answered` commands, then neither answers nor reads.
void standInLogger(SerialPort& port, LoggerState& state) {
    int commands = 0;
    while (!state.finished && commands < answered) {
        if (port.readLine().isEmpty()) {
            continue;
        }
        ++commands;
        port.write("OK\r\n");
    }
    while (!state.finished) {
        std::this_thread::sleep_for(10ms);
    }
}

TEST(SerialPairWrite, ALoggerThatStopsTakingBytesMidWriteEndsTheWriteWithThePortClosed) {
    struct Case {
        const char* name;
        std::optional<std::chrono::milliseconds> writeTimeout; // unset: the link's own
        bool windowCloses;           // a stop asked 0.3 s after the port stopped draining
        std::vector<Ending> endings; // a pseudo-terminal may still take the command's few bytes
    };
    const Case cases[] = {
        {"the port's own time-outs", std::nullopt, false, {Ending::LinkLost, Ending::NoReply}},
        {"a long write, the window closes", 60s, true, {Ending::Interrupted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SerialPair pair;
        if (!pair.exists()) {
            GTEST_SKIP() << "no serial port pair (KELVANE_SERIAL_PAIR names none)";
        }
        SystemSerialPlatform system;
        std::unique_ptr<SerialPort> loggerPort = system.open(
            pair.loggerName(), kSerialBaudRate, kSerialReadTimeout, kSerialWriteTimeout);
        LoggerState state;
        std::thread logger([&] { standInLogger(*loggerPort, state); });

        NoHidDevices hid;
        PairPorts serial(pair, state, c.writeTimeout);
        SystemClock clock;
        CapturingTrace capture;
        ConnectionManager link(hid, serial, clock, capture.trace, 0);
        const SETTINGDATA record = writableRecord();
        const QString deviceMode = QStringLiteral("QV");
        const bool windowCloses = c.windowCloses;
        const CommandEnv env{.link = link,
                             .clock = clock,
                             .trace = capture.trace,
                             .stopNow = [&state, windowCloses] {
                                 return windowCloses && state.stalled &&
                                        state.stalledFor.elapsed() > 300;
                             }};
        CommandOutcome outcome;
        QElapsedTimer timer;
        timer.start();
        expectEndsWithin(60s, "the write", [&] {
            outcome = writeDevice(env, {record, deviceMode});
        });
        const qint64 took = timer.elapsed();
        state.finished = true;
        logger.join();

        EXPECT_TRUE(std::find(c.endings.begin(), c.endings.end(), outcome.ending) !=
                    c.endings.end())
            << endingText(outcome).toStdString() << "\n"
            << capture.lines().join('\n').toStdString();
        EXPECT_EQ(outcome.commandsSent.size(), static_cast<std::size_t>(answered + 1));
        EXPECT_LT(took, 8000);
        EXPECT_TRUE(serial.closed);
        EXPECT_EQ(link.ser(), nullptr);
        // The link is left empty for the next test.
        loggerPort->readLine();
        for (int empty = 0; empty < 5;) {
            empty = loggerPort->readLine().isEmpty() ? empty + 1 : 0;
        }
    }
}

} // namespace
