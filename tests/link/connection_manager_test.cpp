/*
 * Checks how a logger is searched for: which device is picked, how long the search takes on the
 * desk's clock, and what state a failure or a close leaves behind. The tests plug devices into the
 * simulated desk, call openComPort, then read the manager's state and the desk's counters. A
 * failing search makes eleven passes, each trying the two HID pairs before the serial ports. A
 * pass that sees no port costs one second and a port with a foreign description half a second,
 * while a HID device that opens adds one second; the expected times are built from these pauses.
 */
#include "link/connection_manager.h"
#include "link/logger_ids.h"
#include "sim/simulator_desk.h"
#include "tests/link/fake_hid_platform.h"
#include "tests/support/capturing_trace.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The manager is built from the desk and the trace, so both must stay declared above it: members
// are constructed in declaration order and destroyed in reverse.
class ConnectionManagerTest : public ::testing::Test {
  protected:
    SimulatorDesk bench;
    CapturingTrace trace;
    ConnectionManager manager{bench.hid(), bench.serial(), bench.clock(), trace.trace};
};

TEST_F(ConnectionManagerTest, StartsWithoutALink) {
    EXPECT_EQ(manager.deviceType(), LinkKind::NoLink);
    EXPECT_EQ(manager.ser(), nullptr);
    EXPECT_EQ(manager.hidDevice(), nullptr);
}

// A logger is offered on both kinds of link. The open count of zero shows that the serial port was
// not even tried, which is stronger than ser() being null.
TEST_F(ConnectionManagerTest, HidWinsOverSerialAndTheCallerWaitsOneSecond) {
    SimulatedLogger& hidLogger = bench.plugHid();
    bench.plugSerial();

    ASSERT_TRUE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::Hid);
    ASSERT_NE(manager.hidDevice(), nullptr);
    EXPECT_TRUE(manager.hidDevice()->alive());
    EXPECT_EQ(manager.ser(), nullptr);
    EXPECT_EQ(bench.serial().openCount(QStringLiteral("ttyACM0")), 0);
    EXPECT_EQ(bench.clock().elapsed(), 1000ms);

    // The search has already started the channel, but registering for replies is left to the
    // caller. The command then has to reach the logger that was plugged in, which shows that the
    // channel is usable and not merely marked alive.
    manager.hidDevice()->setcallback();
    manager.hidDevice()->write(QStringLiteral("AT+GETSN:"));
    bench.clock().sleep(200ms);
    EXPECT_EQ(hidLogger.receivedCommands().size(), 1);
}

// The second pair is plugged in first on purpose: if the order of plugging decided, TH0002 would
// win. The order in which the manager asks for the pairs must decide instead.
TEST_F(ConnectionManagerTest, FirstPairWinsOverSecond) {
    bench.plugHid(kSecondHidPair, {.deviceId = QStringLiteral("TH0002")});
    bench.plugHid(kFirstHidPair, {.deviceId = QStringLiteral("QV0001")});

    ASSERT_TRUE(manager.openComPort());
    EXPECT_EQ(manager.hidDevice()->vid(), kFirstHidPair.vendorId);
    EXPECT_EQ(manager.hidDevice()->pid(), kFirstHidPair.productId);
}

TEST_F(ConnectionManagerTest, SecondPairAloneIsFound) {
    bench.plugHid(kSecondHidPair);

    ASSERT_TRUE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::Hid);
    EXPECT_EQ(manager.hidDevice()->vid(), kSecondHidPair.vendorId);
    EXPECT_EQ(manager.hidDevice()->pid(), kSecondHidPair.productId);
}

// Three candidates stand in listing order: one that refuses, one that opens and one that would
// open too. The refusal moves the search on within the same pass, and the first success ends it,
// so the counts are 1 for ttyS0 and 0 for ttyACM2. No time passes, because the one second wait
// belongs to a HID link.
TEST_F(ConnectionManagerTest, FirstCandidatePortThatOpensIsUsedAtOnce) {
    bench.addPort(QStringLiteral("ttyS0"), QStringLiteral("USB Serial Device (busy)"),
                  {.refusesToOpen = true});
    bench.plugSerial(QStringLiteral("ttyACM1"), QStringLiteral("GD32 Virtual ComPort"));
    bench.plugSerial(QStringLiteral("ttyACM2"), QStringLiteral("USB Serial Device"));

    ASSERT_TRUE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::Serial);
    ASSERT_NE(manager.ser(), nullptr);
    EXPECT_EQ(manager.ser()->name(), QStringLiteral("ttyACM1"));
    EXPECT_EQ(bench.serial().openCount(QStringLiteral("ttyS0")), 1);
    EXPECT_EQ(bench.serial().openCount(QStringLiteral("ttyACM2")), 0);
    EXPECT_EQ(bench.clock().elapsed(), 0ms);
    // The second pair's channel is what the search left behind, unstarted.
    EXPECT_FALSE(manager.hidDevice()->alive());
    // The pairs are tried in order, so the channel that remains is the one made last, for the
    // second pair. A non-null hidDevice() therefore does not mean a HID link; deviceType() has to
    // be asked.
    EXPECT_EQ(manager.hidDevice()->pid(), kSecondHidPair.productId);
}

TEST_F(ConnectionManagerTest, PortIsOpenedAt115200WithTenthOfASecondTimeouts) {
    bench.plugSerial();
    ASSERT_TRUE(manager.openComPort());
    // The desk keeps the settings of the latest open, and with a single port plugged in these are
    // the ones the manager passed.
    const SimulatedSerialPlatform::OpenSettings settings = bench.serial().lastOpenSettings();
    EXPECT_EQ(settings.baudRate, 115200);
    EXPECT_EQ(settings.readTimeout, 100ms);
    EXPECT_EQ(settings.writeTimeout, 100ms);
}

// One port description and whether the search may try to open a port that carries it.
struct DescriptionCase {
    const char* description;
    bool candidate;
};

class PortDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(PortDescription, IsACandidateOnlyWithOneOfTheThreeTextsAsWritten) {
    // The descriptions are UTF-8 because one of them is Chinese; reading them as Latin-1 would
    // garble that text and the match would fail.
    EXPECT_EQ(isLoggerPortDescription(QString::fromUtf8(GetParam().description)),
              GetParam().candidate);
}

// The accepted cases show that the text may stand anywhere, as GD32 does inside "Vendor GD32F303
// CDC". The rejected ones show that case counts and that a part is not enough: "USB Serial" lacks
// "Device". The empty description must not match either.
INSTANTIATE_TEST_SUITE_P(Cases, PortDescription,
                         ::testing::Values(DescriptionCase{"USB Serial Device (COM3)", true},
                                           DescriptionCase{"USB 串行设备 (COM4)", true},
                                           DescriptionCase{"GD32 Virtual ComPort", true},
                                           DescriptionCase{"Vendor GD32F303 CDC", true},
                                           DescriptionCase{"usb serial device", false},
                                           DescriptionCase{"USB SERIAL DEVICE", false},
                                           DescriptionCase{"USB Serial", false},
                                           DescriptionCase{"gd32", false},
                                           DescriptionCase{"", false}));

// The wrong case makes this a foreign port, so it is not opened. It still changes the timing: a
// pass with one foreign port takes 500 ms instead of the 1 s of a pass without ports, giving 5.5 s
// in all.
TEST_F(ConnectionManagerTest, LowerCaseDescriptionIsPassedOverWithAPause) {
    bench.plugSerial(QStringLiteral("ttyACM0"), QStringLiteral("usb serial device"));

    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(bench.serial().openCount(QStringLiteral("ttyACM0")), 0);
    EXPECT_EQ(bench.clock().elapsed(), 11 * 500ms);
}

TEST_F(ConnectionManagerTest, NothingConnectedGivesUpAfterElevenPassesOfOneSecond) {
    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::NoLink);
    EXPECT_EQ(bench.clock().elapsed(), 11s);
    // Two lookups in each of the eleven passes, one for each HID pair, make 22.
    EXPECT_EQ(bench.hid().enumerateCount(), 22);
}

// The pause is taken for each foreign port and not once a pass: 3 ports x 500 ms x 11 passes =
// 16500 ms. More foreign ports therefore make a failing search longer. The HID lookups stay at 22,
// since the number of passes does not change.
TEST_F(ConnectionManagerTest, ThreeForeignPortsGiveUpAfterSixteenAndAHalfSeconds) {
    bench.addPort(QStringLiteral("ttyS0"), QStringLiteral("Communications Port"));
    bench.addPort(QStringLiteral("ttyS1"), QStringLiteral("Bluetooth link"));
    bench.addPort(QStringLiteral("ttyUSB0"), QStringLiteral("FT232R USB UART"));

    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(bench.clock().elapsed(), 16500ms);
    EXPECT_EQ(bench.hid().enumerateCount(), 22);
}

// Covers both ways an open can fail: the port refuses, or it is handed back but is not open.
// Neither ends the pass or adds a pause, so both ports are tried in all eleven passes while the
// clock stays at zero. A port that came back closed must not be kept as ser().
TEST_F(ConnectionManagerTest, CandidateThatNeverOpensGivesElevenQuickPasses) {
    bench.addPort(QStringLiteral("ttyACM0"), QStringLiteral("USB Serial Device"),
                  {.refusesToOpen = true});
    bench.addPort(QStringLiteral("ttyACM1"), QStringLiteral("GD32 ComPort"), {.opensClosed = true});

    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(bench.clock().elapsed(), 0ms);
    EXPECT_EQ(bench.serial().openCount(QStringLiteral("ttyACM0")), 11);
    EXPECT_EQ(bench.serial().openCount(QStringLiteral("ttyACM1")), 11);
    EXPECT_EQ(manager.ser(), nullptr);
}

TEST_F(ConnectionManagerTest, LoggerPluggedInDuringTheSearchIsFoundOnTheNextPass) {
    SimulatedLogger& logger = bench.plugHid();
    // Plugging and unplugging at once gives the test a logger it can refer to while the desk has
    // none connected. The scheduled call brings it back at 2.5 s, in the middle of the third
    // pass's pause, so the search itself has to run the clock up to that point.
    logger.unplug();
    bench.clock().schedule(2500ms, [&logger] { logger.plug(); });

    ASSERT_TRUE(manager.openComPort());
    // Passes start at 0, 1, 2 and 3 s; the fourth finds it and adds its own 1 s pause.
    EXPECT_EQ(bench.clock().elapsed(), 4s);
}

// Closing twice must be harmless, so the second call expects the same state as the first. The kind
// stays Serial although the port is gone, so deviceType() tells which link was used last and not
// whether one is open. The logger's list holds just the test's own command, so closing sends
// nothing.
TEST_F(ConnectionManagerTest, CloseComPortAfterASerialCommandClosesOnce) {
    SimulatedLogger& logger = bench.plugSerial();
    ASSERT_TRUE(manager.openComPort());
    ASSERT_TRUE(manager.ser()->write("AT+GETSN:"));
    EXPECT_EQ(manager.ser()->readLine(), QByteArray("AT+GETSN:QV0001;"));

    manager.closeComPort();
    EXPECT_EQ(manager.ser(), nullptr);
    EXPECT_EQ(manager.deviceType(), LinkKind::Serial);
    manager.closeComPort();
    EXPECT_EQ(manager.ser(), nullptr);
    EXPECT_EQ(manager.deviceType(), LinkKind::Serial);
    EXPECT_EQ(logger.receivedCommands(), QStringList{QStringLiteral("AT+GETSN:")});
}

// Unlike the serial port, which becomes null, the HID channel object remains after the close and
// can still be asked whether it is alive.
TEST_F(ConnectionManagerTest, CloseComPortStopsTheHidChannelAndKeepsTheKind) {
    bench.plugHid();
    ASSERT_TRUE(manager.openComPort());

    manager.closeComPort();
    EXPECT_FALSE(manager.hidDevice()->alive());
    EXPECT_EQ(manager.deviceType(), LinkKind::Hid);
    EXPECT_TRUE(trace.anyLineContains(QStringLiteral("HID device closed")));
}

// A new search has to drop what the previous one left. Without that, the kind would still read
// Serial after the failure, because a close alone keeps it.
TEST_F(ConnectionManagerTest, FailedSearchAfterASerialLinkLeavesNoLink) {
    SimulatedLogger& logger = bench.plugSerial();
    ASSERT_TRUE(manager.openComPort());
    logger.unplug();

    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::NoLink);
    EXPECT_EQ(manager.ser(), nullptr);
}

// A HID device that is listed but does not open must not block a working serial logger. Since a
// link did open, refusedDevice() stays empty and the path is found in the trace alone. The one
// second wait is also absent, as it follows a HID device that opened.
TEST_F(ConnectionManagerTest, AHidDeviceThatCannotBeOpenedIsPassedOverForTheSerialPort) {
    bench.plugHid(kFirstHidPair, {}, {.failsToOpen = true, .path = QStringLiteral("/dev/hidraw3")});
    bench.plugSerial();

    ASSERT_TRUE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::Serial);
    EXPECT_EQ(manager.refusedDevice(), QString());
    EXPECT_EQ(bench.clock().elapsed(), 0ms);
    EXPECT_TRUE(trace.anyLineContains(QStringLiteral("/dev/hidraw3")));
}

// Both devices carry the same IDs, so only the serial number tells them apart. The reply QV0002
// proves that the search went on to the next device of the pair instead of giving the pair up.
TEST_F(ConnectionManagerTest, TheNextDeviceWithTheSameIdsIsTriedWhenTheFirstCannotBeOpened) {
    bench.plugHid(kFirstHidPair, {.deviceId = QStringLiteral("QV0001")}, {.failsToOpen = true});
    SimulatedLogger& second = bench.plugHid(kFirstHidPair, {.deviceId = QStringLiteral("QV0002")});

    ASSERT_TRUE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::Hid);
    manager.hidDevice()->setcallback();
    manager.hidDevice()->write(QStringLiteral("AT+GETSN:"));
    bench.clock().sleep(200ms);
    EXPECT_EQ(second.receivedCommands(), QStringList{QStringLiteral("AT+GETSN:")});
    EXPECT_EQ(manager.hidDevice()->strResult(), QStringLiteral("AT+GETSN:QV0002;"));
}

// One setup on the desk for a search that must fail, with the device to be named afterwards and
// the time the search takes.
struct RefusedCase {
    const char* name;
    std::function<void(SimulatorDesk&)> plug;
    const char* refused; // what refusedDevice tells after the failed search
    std::chrono::milliseconds searchTime;
};

class RefusedDevice : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDevice, AFailedSearchTellsWhatWasFoundButCouldNotBeOpened) {
    SimulatorDesk bench;
    CapturingTrace trace;
    ConnectionManager manager{bench.hid(), bench.serial(), bench.clock(), trace.trace};
    // The devices are plugged in after the manager is built, so it must look at the desk during
    // openComPort and not in its constructor.
    GetParam().plug(bench);

    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::NoLink);
    EXPECT_EQ(manager.refusedDevice(), QString::fromUtf8(GetParam().refused));
    EXPECT_EQ(bench.clock().elapsed(), GetParam().searchTime);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDevice,
    ::testing::Values(
        RefusedCase{"nothing", [](SimulatorDesk&) {}, "", 11 * 1000ms},
        RefusedCase{"HID node without access",
                    [](SimulatorDesk& bench) {
                        // The HID refusal itself costs nothing. With no serial port listed, each
                        // pass still ends in the one second pause, hence 11 s.
                        bench.plugHid(
                            kSecondHidPair, {},
                            {.failsToOpen = true, .path = QStringLiteral("/dev/hidraw3")});
                    },
                    "/dev/hidraw3", 11 * 1000ms},
        RefusedCase{"serial port without permission",
                    [](SimulatorDesk& bench) {
                        // The port has both a name and a location, and the location is what gets
                        // reported. As a candidate that fails to open adds no pause, the expected
                        // time is zero.
                        bench.plugSerial(
                            QStringLiteral("ttyACM0"), QStringLiteral("USB Serial Device"), {},
                            {.refusesToOpen = true, .location = QStringLiteral("/dev/ttyACM0")});
                    },
                    "/dev/ttyACM0", 0ms},
        RefusedCase{"serial port without a device node",
                    [](SimulatorDesk& bench) {
                        // Without a location the port's name is reported instead.
                        bench.addPort(QStringLiteral("COM7"),
                                      QStringLiteral("GD32 Virtual ComPort"),
                                      {.refusesToOpen = true});
                    },
                    "COM7", 0ms},
        RefusedCase{"port that opens but is not open",
                    [](SimulatorDesk& bench) {
                        // A port that comes back closed counts as a refusal just like one that
                        // will not open.
                        bench.addPort(QStringLiteral("COM8"), QStringLiteral("USB Serial Device"),
                                      {.opensClosed = true});
                    },
                    "COM8", 0ms},
        RefusedCase{"first refusal in search order",
                    [](SimulatorDesk& bench) {
                        // The serial port is added first, yet the HID path is expected: the HID
                        // pairs are searched before the ports, and a later refusal does not
                        // replace the first one.
                        bench.addPort(QStringLiteral("COM9"), QStringLiteral("USB Serial Device"),
                                      {.refusesToOpen = true});
                        bench.plugHid(
                            kSecondHidPair, {},
                            {.failsToOpen = true, .path = QStringLiteral("/dev/hidraw5")});
                    },
                    "/dev/hidraw5", 0ms},
        RefusedCase{"a foreign port is no logger",
                    [](SimulatorDesk& bench) {
                        // A foreign port is not opened, so it cannot be a refusal and the text
                        // stays empty. Its half second pause in each pass gives 5.5 s.
                        bench.addPort(QStringLiteral("ttyS0"), QStringLiteral("Standard port"));
                    },
                    "", 11 * 500ms}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "HID node without access" becomes "HID_node_without_access"; a case name with
        // other punctuation would need more replacing here.
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

// Each search starts with no refusal remembered. The first half checks this when the next search
// also fails but finds no device, the second when the locked device is back and a serial link
// opens after it was refused.
TEST_F(ConnectionManagerTest, ARefusalIsForgottenWhenTheDeviceIsGoneOrALinkOpens) {
    SimulatedLogger& locked = bench.plugHid(kFirstHidPair, {}, {.failsToOpen = true});
    EXPECT_FALSE(manager.openComPort());
    EXPECT_FALSE(manager.refusedDevice().isEmpty());

    locked.unplug();
    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(manager.refusedDevice(), QString());

    locked.plug();
    bench.plugSerial();
    ASSERT_TRUE(manager.openComPort());
    EXPECT_EQ(manager.refusedDevice(), QString());
}

// Uses the streaming platform because its records outlive their ports, so the test can see how a
// port ended. That platform lists a device under any IDs, so the first pair opens at once and each
// search adds one record. The desk supplies just the serial side and the clock.
TEST(ConnectionManagerChannels, DroppedChannelThatIsStillOpenClosesItsDevice) {
    StreamingHidPlatform hid({QByteArray(62, '\0')});
    SimulatorDesk bench;
    CapturingTrace trace;
    ConnectionManager manager(hid, bench.serial(), bench.clock(), trace.trace);

    ASSERT_TRUE(manager.openComPort());
    ASSERT_EQ(hid.records.size(), 1u);
    EXPECT_FALSE(hid.records[0]->closed); // the command ended without closeComPort

    ASSERT_TRUE(manager.openComPort());
    // The second search replaces the channel that was still open. The fake port's destructor
    // leaves this flag unset, so a true value means that close was really called on the old port.
    EXPECT_TRUE(hid.records[0]->closed);
    EXPECT_FALSE(hid.records[1]->closed);
}

} // namespace
