/*
 * Checks a single HID channel against simulated loggers: opening a device by its IDs, sending
 * commands, keeping the last reply as text, and closing. Most tests follow the order a caller
 * needs: start, setcallback, write, a wait on the desk's clock, then strResult. The order matters,
 * because reports that come before setcallback are lost and each write empties the text. Only the
 * latest report is kept, so a reply has to be read before the next one replaces it.
 */
#include "link/hid_device.h"
#include "link/hid_framing.h"
#include "sim/simulator_desk.h"
#include "tests/support/capturing_trace.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The channels are locals of the test bodies, so they are gone before the desk and the trace they
// were given.
class HidDeviceTest : public ::testing::Test {
  protected:
    SimulatorDesk bench;
    CapturingTrace trace;
};

TEST_F(HidDeviceTest, NoDeviceLeavesTheChannelDeadAndQuiet) {
    // A logger with the other pair's IDs is present, so the test also shows that the channel does
    // not settle for a device it was not asked for.
    SimulatedLogger& elsewhere = bench.plugHid(kSecondHidPair);
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    channel.setcallback();

    EXPECT_FALSE(channel.alive());
    EXPECT_FALSE(channel.write(QStringLiteral("AT+GETSN:")));
    channel.stop();
    EXPECT_FALSE(channel.alive());
    EXPECT_TRUE(elsewhere.receivedCommands().isEmpty());
    EXPECT_EQ(bench.hid().openCount(), 0);
    // Stopping a channel that opened nothing must not report a close.
    EXPECT_FALSE(trace.anyLineContains(QStringLiteral("closed")));
}

TEST_F(HidDeviceTest, CommandGoesOutAndItsReplyBecomesTheLastReplyText) {
    SimulatedLogger& logger = bench.plugHid();
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    ASSERT_TRUE(channel.alive());
    channel.setcallback();

    EXPECT_TRUE(channel.write(QStringLiteral("AT+GETSN:")));
    EXPECT_EQ(channel.strResult(), QString()); // nothing before the logger's reply is due
    bench.clock().sleep(200ms);

    EXPECT_EQ(channel.strResult(), QStringLiteral("AT+GETSN:QV0001;"));
    EXPECT_EQ(logger.receivedCommands(), QStringList{QStringLiteral("AT+GETSN:")});
    EXPECT_TRUE(trace.anyLineContains(QStringLiteral("AT+GETSN:QV0001;")));
}

TEST_F(HidDeviceTest, WriteEmptiesTheLastReplyText) {
    SimulatedLogger& logger = bench.plugHid();
    // The logger stays silent on this command, so the empty text at the end can come only from the
    // write itself and not from a new reply.
    logger.noReplyTo(QStringLiteral("DEVRESET:"));
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    channel.setcallback();
    channel.write(QStringLiteral("AT+GETMODE:"));
    bench.clock().sleep(200ms);
    ASSERT_FALSE(channel.strResult().isEmpty());

    channel.write(QStringLiteral("AT+DEVRESET:"));
    bench.clock().sleep(200ms);
    EXPECT_EQ(channel.strResult(), QString());
}

TEST_F(HidDeviceTest, RepliesArriveOnAThreadOtherThanTheCaller) {
    bench.plugHid();
    std::thread::id replyThread;
    // The trace calls this function on whichever thread traces the line, so a line with the reply
    // reveals the thread that handled it. A default id afterwards would mean that no such line
    // came, which is why it is ruled out first.
    Trace threadTrace([&](const QString& line) {
        if (line.contains(QStringLiteral("AT+GETSN:"))) {
            replyThread = std::this_thread::get_id();
        }
    });
    hidDevice channel(bench.hid(), threadTrace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    channel.setcallback();
    channel.write(QStringLiteral("AT+GETSN:"));
    bench.clock().sleep(200ms);

    EXPECT_NE(replyThread, std::thread::id());
    EXPECT_NE(replyThread, std::this_thread::get_id());
}

TEST_F(HidDeviceTest, ReportsBeforeSetcallbackAreNotSeen) {
    SimulatedLogger& logger = bench.plugHid();
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    // The device is already open here, so the report is lost for want of a callback. It is not
    // held back and delivered later either, as the empty text after setcallback shows.
    logger.sendUnprompted("OK");
    channel.setcallback();
    EXPECT_EQ(channel.strResult(), QString());

    logger.sendUnprompted("LATER");
    EXPECT_EQ(channel.strResult(), QStringLiteral("LATER"));
}

TEST_F(HidDeviceTest, ReportOfNulsGivesAnEmptyReplyAndALongReplyShowsItsLastReport) {
    SimulatedLogger& logger = bench.plugHid();
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    channel.setcallback();
    // A visible reply comes first so that the empty text after the NULs proves a replacement;
    // otherwise it could just mean that nothing had arrived.
    logger.sendUnprompted("OK");
    logger.sendUnprompted(QByteArray(61, '\0'));
    EXPECT_EQ(channel.strResult(), QString());

    // 61 bytes fill one report; the rest comes in a second one, which replaces the first.
    logger.sendUnprompted(QByteArray(61, 'x') + "tail");
    EXPECT_EQ(channel.strResult(), QStringLiteral("tail"));
}

TEST_F(HidDeviceTest, CommandThatCannotBeFramedSendsNothing) {
    SimulatedLogger& logger = bench.plugHid();
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    channel.setcallback();
    logger.sendUnprompted("OK");
    ASSERT_EQ(channel.strResult(), QStringLiteral("OK"));

    // The name with its colon has 15 characters, and 47 digits make it 62, one more than the 61
    // bytes a report can carry. The second command is short but holds a character outside Latin-1,
    // which is refused as well.
    const QString sixtyTwo = QStringLiteral("AT+SETHIGHHUMI:") + QString(47, u'9');
    EXPECT_THROW(channel.write(sixtyTwo), HidCommandError);
    EXPECT_THROW(channel.write(QStringLiteral("AT+SETPDFPWD:\u6E29")), HidCommandError);
    // The earlier "OK" is gone although both writes threw, so the text is emptied even when the
    // command cannot be sent. A caller that catches the error cannot mistake an old reply for a
    // new one.
    EXPECT_EQ(channel.strResult(), QString());
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
}

// With equal IDs the order of listing decides, and the second logger must not see the command at
// all.
TEST_F(HidDeviceTest, FirstListedOfTwoDevicesWithTheSameIdsIsOpened) {
    SimulatedLogger& first = bench.plugHid(kFirstHidPair, {.deviceId = QStringLiteral("QV0001")});
    SimulatedLogger& second = bench.plugHid(kFirstHidPair, {.deviceId = QStringLiteral("TH0002")});
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    channel.setcallback();
    channel.write(QStringLiteral("AT+GETSN:"));
    bench.clock().sleep(200ms);

    EXPECT_EQ(channel.strResult(), QStringLiteral("AT+GETSN:QV0001;"));
    EXPECT_EQ(first.receivedCommands().size(), 1);
    EXPECT_TRUE(second.receivedCommands().isEmpty());
}

// Being alive says only that the device is open. Whether a command went out is told by the result
// of write, so callers have to check that too.
TEST_F(HidDeviceTest, DeviceWithoutOutputReportIsAliveButSendsNothing) {
    SimulatedLogger& logger = bench.plugHid(kFirstHidPair, {}, {.hasOutputReport = false});
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    channel.setcallback();

    EXPECT_TRUE(channel.alive());
    EXPECT_FALSE(channel.write(QStringLiteral("AT+GETSN:")));
    bench.clock().sleep(200ms);
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
    EXPECT_EQ(channel.strResult(), QString());
}

TEST_F(HidDeviceTest, ADeviceThePlatformRefusesIsPassedOverAndItsPathKept) {
    bench.plugHid(kFirstHidPair, {}, {.failsToOpen = true, .path = QStringLiteral("/dev/hidraw3")});
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    EXPECT_NO_THROW(channel.start());
    EXPECT_FALSE(channel.alive());
    EXPECT_EQ(channel.refusedPath(), QStringLiteral("/dev/hidraw3"));
    EXPECT_FALSE(channel.write(QStringLiteral("AT+GETSN:")));

    // A later device with the same IDs that opens is used; the refusal is still told.
    SimulatedLogger& second = bench.plugHid(kFirstHidPair);
    // A new channel meets both devices in turn: the first is refused again and the second opens. A
    // non-empty refusedPath() can therefore go together with a live channel and is no sign of
    // failure by itself.
    hidDevice next(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    next.start();
    next.setcallback();
    EXPECT_TRUE(next.alive());
    EXPECT_EQ(next.refusedPath(), QStringLiteral("/dev/hidraw3"));
    next.write(QStringLiteral("AT+GETSN:"));
    EXPECT_EQ(second.receivedCommands().size(), 1);
}

TEST_F(HidDeviceTest, StopClosesTheDeviceAndLaterRepliesAreNotSeen) {
    SimulatedLogger& logger = bench.plugHid();
    // The reply is due 500 ms after the command and the channel stops before that. The one second
    // sleep goes past the due time, so a reply that still got through would show up in the text.
    logger.delayReplyTo(QStringLiteral("GETSN:"), 500ms);
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    channel.setcallback();
    channel.write(QStringLiteral("AT+GETSN:"));
    channel.stop();
    bench.clock().sleep(1s);

    EXPECT_FALSE(channel.alive());
    EXPECT_EQ(channel.strResult(), QString());
    EXPECT_TRUE(trace.anyLineContains(QStringLiteral("HID device closed")));
    // A channel that was opened and then stopped throws here, while one that found no device
    // returns false, so callers have to handle both.
    EXPECT_THROW(channel.write(QStringLiteral("AT+GETSN:")), LinkFailure); // closed device refuses
}

TEST_F(HidDeviceTest, PasswordRepliesNeverReachTheTrace) {
    SimulatedLogger& logger = bench.plugHid();
    // The password can come back in two ways: the logger answers the query from its state, and the
    // scripted reply to the set command echoes it. Both must stay out of the trace.
    logger.state().pdfPassword = QStringLiteral("s3cret");
    logger.replyTo(QStringLiteral("SETPDFPWD:"), {"AT+SETPDFPWD:s3cret OK;"});
    hidDevice channel(bench.hid(), trace.trace, kFirstHidPair.vendorId, kFirstHidPair.productId);
    channel.start();
    channel.setcallback();

    // Hidden affects the trace alone; the caller still gets the full reply from strResult(). It is
    // chosen for each command, so the plain write further down is traced again.
    channel.write(QStringLiteral("AT+GETPDFPWD:"), ReplyTracing::Hidden);
    bench.clock().sleep(200ms);
    EXPECT_EQ(channel.strResult(), QStringLiteral("AT+GETPDFPWD:s3cret;"));
    channel.write(QStringLiteral("AT+SETPDFPWD:s3cret"), ReplyTracing::Hidden);
    bench.clock().sleep(200ms);
    channel.write(QStringLiteral("AT+GETSN:"));
    bench.clock().sleep(200ms);

    EXPECT_FALSE(trace.anyLineContains(QStringLiteral("s3cret")));
    EXPECT_TRUE(trace.anyLineContains(QStringLiteral("QV0001"))); // other replies are traced
}

} // namespace
