// The real platform ports: they list, refuse what is not there, and a search on a machine
// without a logger finds nothing. A machine with a logger plugged in skips what assumes none.
#include "link/connection_manager.h"
#include "link/hidapi_platform.h"
#include "link/logger_ids.h"
#include "link/system_serial_platform.h"
#include "sim/virtual_clock.h"
#include "tests/support/capturing_trace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Whether a logger is attached to this machine, on either link.
bool loggerAttached(HidPlatform& hid, SerialPlatform& serial) {
    for (const HidIdPair& pair : kHidPairs) {
        if (!hid.enumerate(pair.vendorId, pair.productId).empty()) {
            return true;
        }
    }
    for (const SerialPortInfo& port : serial.ports()) {
        if (isLoggerPortDescription(port.description)) {
            return true;
        }
    }
    return false;
}

TEST(RealPorts, HidapiListsOnlyTheAskedIdsAndRefusesAnUnknownPath) {
    HidapiPlatform platform;
    for (const HidIdPair& pair : kHidPairs) {
        for (const HidDeviceInfo& info : platform.enumerate(pair.vendorId, pair.productId)) {
            EXPECT_EQ(info.vendorId, pair.vendorId);
            EXPECT_EQ(info.productId, pair.productId);
        }
    }
    HidDeviceInfo missing;
    missing.path = QStringLiteral("/dev/hidraw-kelvane-missing");
    EXPECT_THROW(platform.open(missing), HidPlatformError);
}

TEST(RealPorts, SystemSerialListsPortsAndRefusesAnUnknownOne) {
    SystemSerialPlatform platform;
    for (const SerialPortInfo& port : platform.ports()) {
        EXPECT_FALSE(port.name.isEmpty());
    }
    EXPECT_THROW(platform.open(QStringLiteral("ttyKELVANE_MISSING"), kSerialBaudRate,
                               kSerialReadTimeout, kSerialWriteTimeout),
                 SerialPortError);
}

TEST(RealPorts, SearchWithoutALoggerFindsNothing) {
    HidapiPlatform hid;
    SystemSerialPlatform serial;
    if (loggerAttached(hid, serial)) {
        GTEST_SKIP() << "a logger is attached to this machine";
    }
    VirtualClock clock;
    CapturingTrace trace;
    ConnectionManager manager(hid, serial, clock, trace.trace);

    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::NoLink);
    EXPECT_GE(clock.elapsed(), 11 * 500ms); // at least a pause in every pass
    manager.closeComPort();
}

} // namespace
