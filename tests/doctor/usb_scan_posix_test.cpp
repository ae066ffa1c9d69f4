/*
 * Checks how USB loggers and their device nodes are found by walking a sysfs tree. Each test
 * builds a small tree in a temporary folder, passes its root to the scan and compares the nodes or
 * IDs that come back. The devices have to be matched by both USB IDs, and a node belongs to a
 * device only if its link leads into that device's folder. No real hardware is touched.
 */
#include "cli/doctor/doctor_usb_scan.h"
#include "tests/doctor/fake_sysfs.h"

#include <gtest/gtest.h>

namespace {

// One ID pair, in lower case as the idVendor and idProduct files hold it, plus the HID folder
// name, which has the same IDs in upper case.
struct IdsCase {
    const char* vendor;
    const char* product;
    const char* hidName;
};

class LoggerIdsScan : public ::testing::TestWithParam<IdsCase> {};

// Gives one device both kinds of node and expects two entries with the same IDs, the HID node
// before the serial one.
TEST_P(LoggerIdsScan, FindsTheHidrawAndSerialNodesOfALoggerUnderEitherIdPair) {
    const IdsCase ids = GetParam();
    FakeSysfs sysfs;
    sysfs.addUsbDevice(QStringLiteral("1-2"), QString::fromLatin1(ids.vendor),
                       QString::fromLatin1(ids.product));
    sysfs.addHidraw(QStringLiteral("1-2"), QString::fromLatin1(ids.hidName),
                    QStringLiteral("hidraw3"));
    sysfs.addTty(QStringLiteral("1-2"), QStringLiteral("ttyACM0"));

    const std::vector<LoggerNode> nodes = findLoggerUsbNodes(sysfs.root());

    const QString expectedIds =
        QString::fromLatin1(ids.vendor) + QLatin1Char(':') + QString::fromLatin1(ids.product);
    // Stops on a wrong count, because the checks below index both entries.
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].kind, LinkKind::Hid);
    EXPECT_EQ(nodes[0].name, QStringLiteral("hidraw3"));
    EXPECT_EQ(nodes[0].usbIds, expectedIds);
    EXPECT_EQ(nodes[1].kind, LinkKind::Serial);
    EXPECT_EQ(nodes[1].name, QStringLiteral("ttyACM0"));
    EXPECT_EQ(nodes[1].usbIds, expectedIds);
}

INSTANTIATE_TEST_SUITE_P(BothPairs, LoggerIdsScan,
                         ::testing::Values(IdsCase{"464d", "0402", "0003:464D:0402.0005"},
                                           IdsCase{"28e9", "0277", "0003:28E9:0277.0001"}));

// None of the three devices matches a full pair: two differ in vendor, and the last shares 464d
// but has product 0403. Their nodes must not show up either.
TEST(UsbScan, LeavesOutOtherUsbDevicesAndTheirNodes) {
    FakeSysfs sysfs;
    sysfs.addUsbDevice(QStringLiteral("usb1"), QStringLiteral("1d6b"), QStringLiteral("0002"));
    sysfs.addUsbDevice(QStringLiteral("1-3"), QStringLiteral("046d"), QStringLiteral("c52b"));
    sysfs.addHidraw(QStringLiteral("1-3"), QStringLiteral("0003:046D:C52B.0001"),
                    QStringLiteral("hidraw0"));
    // Same vendor as the logger, other product.
    sysfs.addUsbDevice(QStringLiteral("1-4"), QStringLiteral("464d"), QStringLiteral("0403"));
    sysfs.addTty(QStringLiteral("1-4"), QStringLiteral("ttyACM1"));

    EXPECT_TRUE(findLoggerUsbNodes(sysfs.root()).empty());
}

// The folder path ending in 1-1 is also a string prefix of the one ending in 1-10. A plain prefix
// comparison without a closing slash would count hidraw7 as the logger's.
TEST(UsbScan, NodesOfADeviceWhosePortNameStartsLikeTheLoggersAreNotTheLoggers) {
    FakeSysfs sysfs;
    sysfs.addUsbDevice(QStringLiteral("1-1"), QStringLiteral("464d"), QStringLiteral("0402"));
    sysfs.addHidraw(QStringLiteral("1-1"), QStringLiteral("0003:464D:0402.0002"),
                    QStringLiteral("hidraw2"));
    sysfs.addUsbDevice(QStringLiteral("1-10"), QStringLiteral("046d"), QStringLiteral("c52b"));
    sysfs.addHidraw(QStringLiteral("1-10"), QStringLiteral("0003:046D:C52B.0003"),
                    QStringLiteral("hidraw7"));

    const std::vector<LoggerNode> nodes = findLoggerUsbNodes(sysfs.root());

    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].name, QStringLiteral("hidraw2"));
}

// ttyS0 has a class entry just like ttyUSB0, but its link leads to a platform folder with no USB
// device above it, so it must be left out.
TEST(UsbScan, TakesOnlyUsbSerialTtysOfTheLogger) {
    FakeSysfs sysfs;
    sysfs.addUsbDevice(QStringLiteral("1-2"), QStringLiteral("28e9"), QStringLiteral("0277"));
    sysfs.addTty(QStringLiteral("1-2"), QStringLiteral("ttyUSB0"));
    sysfs.addBoardTty(QStringLiteral("ttyS0"));

    const std::vector<LoggerNode> nodes = findLoggerUsbNodes(sysfs.root());

    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].name, QStringLiteral("ttyUSB0"));
    EXPECT_EQ(nodes[0].kind, LinkKind::Serial);
}

// A device with no hidraw or tty entry still gives one result, with an empty name. Callers must
// therefore check the name before they build a device path from it.
TEST(UsbScan, ALoggerWithoutNodesIsStillListed) {
    FakeSysfs sysfs;
    sysfs.addUsbDevice(QStringLiteral("2-1"), QStringLiteral("464d"), QStringLiteral("0402"));

    const std::vector<LoggerNode> nodes = findLoggerUsbNodes(sysfs.root());

    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_TRUE(nodes[0].name.isEmpty());
    EXPECT_EQ(nodes[0].usbIds, QStringLiteral("464d:0402"));
}

// Uses IDs that are not a logger's, since the lookup reports whatever device it finds. A tty
// without a USB device above it and a tty with no class entry both give an empty string.
TEST(UsbScan, ATtyTakesTheIdsOfTheUsbDeviceAboveIt) {
    FakeSysfs sysfs;
    sysfs.addUsbDevice(QStringLiteral("1-5"), QStringLiteral("0483"), QStringLiteral("5740"));
    sysfs.addTty(QStringLiteral("1-5"), QStringLiteral("ttyACM2"));
    sysfs.addBoardTty(QStringLiteral("ttyS0"));

    EXPECT_EQ(usbIdsOfTty(sysfs.root(), QStringLiteral("ttyACM2")), QStringLiteral("0483:5740"));
    EXPECT_TRUE(usbIdsOfTty(sysfs.root(), QStringLiteral("ttyS0")).isEmpty());
    EXPECT_TRUE(usbIdsOfTty(sysfs.root(), QStringLiteral("ttyACM9")).isEmpty());
}

// A bare temporary folder is used because FakeSysfs creates sys/bus/usb/devices in its
// constructor. Here even that folder is absent, and the scan must return an empty list.
TEST(UsbScan, AnEmptyRootHasNoLogger) {
    QTemporaryDir empty;
    EXPECT_TRUE(findLoggerUsbNodes(empty.path()).empty());
}

} // namespace
