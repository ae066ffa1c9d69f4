// The attached loggers as the search meets them, and a search narrowed to one of them.
#include "link/connection_manager.h"
#include "link/logger_ids.h"
#include "sim/simulator_desk.h"
#include "tests/support/capturing_trace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class SearchOnly : public ::testing::Test {
  protected:
    SearchOnly() {
        bench.plugHid(kFirstHidPair, {.deviceId = QStringLiteral("QV0001")});
        bench.plugHid(kSecondHidPair, {.deviceId = QStringLiteral("TH0002")});
        bench.plugSerial(QStringLiteral("ttyACM0"), QStringLiteral("USB Serial Device"));
        bench.addPort(QStringLiteral("ttyS0"), QStringLiteral("Some modem"));
    }

    // Which logger an open link reaches: the HID pair's vendor ID, or the port's name.
    QString opened() {
        if (manager.deviceType() == LinkKind::Hid) {
            return QString::number(manager.hidDevice()->vid(), 16);
        }
        return manager.deviceType() == LinkKind::Serial ? manager.ser()->name() : QString();
    }

    SimulatorDesk bench;
    CapturingTrace trace;
    ConnectionManager manager{bench.hid(), bench.serial(), bench.clock(), trace.trace};
};

TEST_F(SearchOnly, ListsEveryLoggerInTheSearchsOrder) {
    const std::vector<LoggerCandidate> attached = manager.attachedLoggers();
    ASSERT_EQ(attached.size(), 3U);
    EXPECT_EQ(attached[0].link, LinkKind::Hid);
    EXPECT_EQ(attached[0].detail, "464d:0402");
    EXPECT_EQ(attached[1].detail, "28e9:0277");
    EXPECT_EQ(attached[2].link, LinkKind::Serial);
    EXPECT_EQ(attached[2].path, "ttyACM0");
}

TEST_F(SearchOnly, TheNarrowedSearchOpensTheChosenLoggerAndTheWideOneTheFirst) {
    const std::vector<LoggerCandidate> attached = manager.attachedLoggers();
    const QString expected[] = {"464d", "28e9", "ttyACM0"};
    for (std::size_t i = 0; i < attached.size(); ++i) {
        SCOPED_TRACE(attached[i].path.toStdString());
        manager.searchOnly(attached[i]);
        // Narrowed, the list is still the whole one.
        EXPECT_EQ(manager.attachedLoggers().size(), 3U);
        ASSERT_TRUE(manager.openComPort());
        EXPECT_EQ(opened(), expected[i]);
        manager.closeComPort();
    }
    manager.searchOnly(std::nullopt);
    ASSERT_TRUE(manager.openComPort());
    EXPECT_EQ(opened(), "464d");
}

TEST_F(SearchOnly, ANarrowedSearchForALoggerThatIsGoneKeepsItsPassesAndFindsNoOther) {
    LoggerCandidate gone = manager.attachedLoggers().front();
    gone.path = QStringLiteral("sim-hid-7");
    manager.searchOnly(gone);
    EXPECT_FALSE(manager.openComPort());
    EXPECT_EQ(manager.deviceType(), LinkKind::NoLink);
    // Eleven passes, each with the pause for a serial list that shows no port.
    EXPECT_EQ(bench.clock().elapsed(), 11s);
}

} // namespace
