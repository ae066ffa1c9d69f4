// The real platform ports on a machine without a logger: nothing is found and nothing breaks.
#include "link/connection_manager.h"
#include "link/hidapi_platform.h"
#include "link/logger_ids.h"
#include "link/qt_serial_platform.h"
#include "sim/virtual_clock.h"
#include "tests/support/capturing_trace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(RealPorts, HidapiListsNoLoggerAndRefusesAnUnknownPath) {
    HidapiPlatform platform;
    for (const HidIdPair& pair : kHidPairs) {
        EXPECT_TRUE(platform.enumerate(pair.vendorId, pair.productId).empty());
    }
    HidDeviceInfo missing;
    missing.path = QStringLiteral("/dev/hidraw-kelvane-missing");
    EXPECT_THROW(platform.open(missing), HidPlatformError);
}

TEST(RealPorts, QtSerialListsPortsAndRefusesAnUnknownOne) {
    QtSerialPlatform platform;
    for (const SerialPortInfo& port : platform.ports()) {
        EXPECT_FALSE(port.name.isEmpty());
    }
    EXPECT_THROW(platform.open(QStringLiteral("ttyKELVANE_MISSING"), kSerialBaudRate,
                               kSerialReadTimeout, kSerialWriteTimeout),
                 SerialPortError);
}

TEST(RealPorts, SearchWithTheRealPortsFindsNothing) {
    HidapiPlatform hid;
    QtSerialPlatform serial;
    VirtualClock clock;
    CapturingTrace trace;
    ConnectionManager manager(hid, serial, clock, trace.trace);

    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), ConnectionManager::kNoLink);
    EXPECT_GE(clock.elapsed(), 11 * 500ms); // at least a pause in every pass
    manager.closeComPort();
}

} // namespace
