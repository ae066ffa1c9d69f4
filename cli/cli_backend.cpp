/*
 * Gives a run its HID platform, serial platform and clock, either the computer's own or those of a
 * simulated bench. Whether a count is present decides which. HardwareBackend hands out references
 * to its own members, so it must outlive whoever uses them.
 */
#include "cli/cli_backend.h"

#include "cli/paced_clock.h"
#include "link/hidapi_platform.h"
#include "link/qt_serial_platform.h"
#include "seams/clock.h"
#include "sim/logger_bench.h"

namespace {

class HardwareBackend final : public CliBackend {
  public:
    HidPlatform& hid() override { return hid_; }
    SerialPlatform& serial() override { return serial_; }
    Clock& clock() override { return clock_; }

  private:
    HidapiPlatform hid_;
    QtSerialPlatform serial_;
    SystemClock clock_;
};

class SimulatedBackend final : public CliBackend {
  public:
    explicit SimulatedBackend(int count) : clock_(bench_.clock()) {
        for (int n = 1; n <= count; ++n) {
            LoggerState state;
            state.deviceId = simulatedDeviceId(n);
            bench_.plugHid(kFirstHidPair, state);
        }
    }

    HidPlatform& hid() override { return bench_.hid(); }
    SerialPlatform& serial() override { return bench_.serial(); }
    Clock& clock() override { return clock_; }

  private:
    LoggerBench bench_;
    // Must stay declared after bench_: members are initialised in declaration order, and this one
    // is built from bench_.clock().
    PacedClock clock_;
};

} // namespace

QString simulatedDeviceId(int n) {
    // Pads to four digits but never cuts: 7 gives SIM0007, 12345 gives SIM12345.
    return QStringLiteral("SIM%1").arg(n, 4, 10, QLatin1Char('0'));
}

std::unique_ptr<CliBackend> makeBackend(std::optional<int> simulated) {
    if (simulated) {
        return std::make_unique<SimulatedBackend>(*simulated);
    }
    return std::make_unique<HardwareBackend>();
}
