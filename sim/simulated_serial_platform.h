#pragma once

#include "link/serial_platform.h"
#include "seams/clock.h"
#include "sim/simulated_logger.h"

#include <map>
#include <memory>
#include <vector>

struct SimulatedPortOptions {
    // Listed, but open raises SerialPortError (in use by another program, no permission).
    bool refusesToOpen = false;
    bool opensClosed = false; // open succeeds but the port does not report itself open
    QString location{};       // the device node the port lists ("/dev/ttyACM0"), or none
};

// Serial ports, some with a simulated logger behind them. Each write is one command to the
// logger; its replies arrive in the port's input as the virtual clock reaches them, and
// `readLine` waits for them through the clock in steps of 1 ms, returning a line with its line
// feed at once, or what has come once the read time-out passes without a further byte, or
// once kSerialReadTimeoutsPerRead read time-outs have passed since the read began, and never
// more than kMaxSerialLineBytes bytes, as the real port does.
class SimulatedSerialPlatform final : public SerialPlatform {
  public:
    explicit SimulatedSerialPlatform(Clock& clock) : clock_(clock) {}

    // A port with a logger behind it; listed while the logger is plugged in.
    void addPort(const QString& name, const QString& description,
                 std::shared_ptr<SimulatedLogger> logger, SimulatedPortOptions options = {});
    // A port with nothing that answers behind it (always listed).
    void addPort(const QString& name, const QString& description,
                 SimulatedPortOptions options = {}) {
        addPort(name, description, nullptr, options);
    }

    std::vector<SerialPortInfo> ports() override;
    std::unique_ptr<SerialPort> open(const QString& name, int baudRate,
                                     std::chrono::milliseconds readTimeout,
                                     std::chrono::milliseconds writeTimeout) override;

    // How often the port was asked to open, and with which settings the last time.
    int openCount(const QString& name) const;
    struct OpenSettings {
        int baudRate = 0;
        std::chrono::milliseconds readTimeout{0};
        std::chrono::milliseconds writeTimeout{0};
    };
    OpenSettings lastOpenSettings() const { return lastOpenSettings_; }

  private:
    struct Port {
        SerialPortInfo info;
        std::shared_ptr<SimulatedLogger> logger;
        SimulatedPortOptions options;
        int openCount = 0;
    };

    bool listed(const Port& port) const { return !port.logger || port.logger->present(); }

    Clock& clock_;
    std::vector<Port> ports_;
    OpenSettings lastOpenSettings_;
};
