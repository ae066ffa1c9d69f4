// The computer's own serial ports (Qt SerialPort on Linux, the Win32 back end on Windows) over
// a pair of connected ports: what one side writes, the other reads, line by line, by the rules
// every serial read follows. The test scripts connect two pseudo-terminals with socat and name
// them in KELVANE_SERIAL_PAIR ("/dev/pts/3;/dev/pts/4", or "COM20;COM21" under wine); without
// a pair the tests skip.
#include "link/link_timings.h"
#include "link/logger_ids.h"
#include "link/system_serial_platform.h"
#include "tests/support/serial_pair.h"

#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

class SerialPortPair : public testing::Test {
  protected:
    void SetUp() override {
        if (!pair.exists()) {
            GTEST_SKIP() << "no serial port pair (KELVANE_SERIAL_PAIR names none)";
        }
        tool = platform.open(pair.toolName(), kSerialBaudRate, kSerialReadTimeout,
                             kSerialWriteTimeout);
        logger = platform.open(pair.loggerName(), kSerialBaudRate, kSerialReadTimeout,
                               kSerialWriteTimeout);
    }

    // Leaves the link empty for the next test.
    void TearDown() override {
        if (tool && logger) {
            tool->close();
            drainTheLink();
        }
    }

    // Fills the link from the tool's side while the logger's side reads nothing, until the
    // link takes no more: a logger that has stopped taking bytes. The write that finds it full
    // fails.
    // The pseudo-terminals move a few more kilobytes on after a write gave up, so the link is
    // filled three times over.
    void stallTheLink() {
        for (int fill = 0; fill < 3; ++fill) {
            EXPECT_FALSE(tool->write(QByteArray(kMoreThanTheLinkHolds, '~')));
            std::this_thread::sleep_for(200ms);
        }
    }

    // Reads on the logger's side until nothing more comes, so the next test finds an empty link.
    void drainTheLink() {
        for (int empty = 0; empty < 5;) {
            empty = logger->readLine().isEmpty() ? empty + 1 : 0;
        }
    }

    // Two pseudo-terminals and the program between them hold some tens of kilobytes.
    static constexpr qsizetype kMoreThanTheLinkHolds = 1024 * 1024;

    // Reads lines until one comes or `reads` reads have given nothing.
    static QByteArray nextLine(SerialPort& port, int reads = 20) {
        QByteArray line;
        for (int read = 0; read < reads && line.isEmpty(); ++read) {
            line = port.readLine();
        }
        return line;
    }

    SerialPair pair;
    SystemSerialPlatform platform;
    std::unique_ptr<SerialPort> tool;
    std::unique_ptr<SerialPort> logger;
};

TEST_F(SerialPortPair, LinesCrossByTheRulesOfEveryRead) {
    {
        SCOPED_TRACE("a command and its reply cross line by line");
        ASSERT_TRUE(tool->isOpen());
        ASSERT_TRUE(tool->write("AT+GETSN\r\n"));
        EXPECT_EQ(nextLine(*logger), QByteArray("AT+GETSN\r\n"));
        // Two lines in one write come as two reads, the second kept for the next.
        ASSERT_TRUE(logger->write("AT+GETSN:QV0001;\r\nOK\r\n"));
        EXPECT_EQ(nextLine(*tool), QByteArray("AT+GETSN:QV0001;\r\n"));
        EXPECT_EQ(nextLine(*tool), QByteArray("OK\r\n"));
    }
    {
        SCOPED_TRACE("a read with nothing to read ends after its time-out with nothing");
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(tool->readLine(), QByteArray());
        EXPECT_GE(timer.elapsed(), kSerialReadTimeout.count() - 10);
        EXPECT_LT(timer.elapsed(), 20 * kSerialReadTimeout.count());
    }
    {
        SCOPED_TRACE("a line without its line feed comes as far as it got");
        ASSERT_TRUE(logger->write("OK"));
        EXPECT_EQ(nextLine(*tool), QByteArray("OK"));
    }
    {
        SCOPED_TRACE("an endless line comes in pieces of the largest read at most");
        const QByteArray endless(kMaxSerialLineBytes + 100, 'A');
        ASSERT_TRUE(logger->write(endless + "\n"));
        QByteArray received;
        for (int read = 0; read < 50 && !received.endsWith('\n'); ++read) {
            const QByteArray piece = tool->readLine();
            EXPECT_LE(piece.size(), kMaxSerialLineBytes);
            received += piece;
        }
        EXPECT_EQ(received, endless + "\n");
    }
    {
        SCOPED_TRACE("a closed port reads nothing and closing twice does nothing");
        tool->close();
        EXPECT_FALSE(tool->isOpen());
        EXPECT_EQ(tool->readLine(), QByteArray());
        EXPECT_FALSE(tool->write("AT+GETSN\r\n"));
        tool->close();
    }
}

// A port whose other side takes no more bytes: every write ends within its time-out, the first
// write after the port opened too, and the port closes at once with bytes still held.
TEST_F(SerialPortPair, AWriteTheOtherSideDoesNotTakeEndsWithinItsTimeOut) {
    constexpr qint64 longest = 30 * kSerialWriteTimeout.count();
    expectEndsWithin(10s, "the first write on a full link", [this, longest] {
        QElapsedTimer timer;
        timer.start();
        stallTheLink();
        EXPECT_LT(timer.elapsed(), longest);
    });
    expectEndsWithin(10s, "a write on a full link", [this, longest] {
        QElapsedTimer timer;
        timer.start();
        // A pseudo-terminal may still take a few bytes; a logger's port would not.
        tool->write("AT+GETSN\r\n");
        EXPECT_LT(timer.elapsed(), longest);
    });
    expectEndsWithin(10s, "closing a port with bytes held", [this] {
        tool->close();
        EXPECT_FALSE(tool->isOpen());
    });
}

// A stop asked while a write or a read waits on a port with long time-outs ends the wait at
// once: the write gives false, the read what has come. A line that has come is read at once,
// long as the port's time-out is.
TEST_F(SerialPortPair, AStopEndsAWaitingWriteOrReadAtOnce) {
    constexpr auto longWait = 60s;
    tool->close();
    tool = platform.open(pair.toolName(), kSerialBaudRate, longWait, longWait);
    std::atomic<bool> stop{false};
    tool->stopWaitsWhen([&stop] { return stop.load(); });
    const auto stopSoon = [&stop] {
        stop = false;
        return std::thread([&stop] {
            std::this_thread::sleep_for(300ms);
            stop = true;
        });
    };
    {
        SCOPED_TRACE("a write the logger does not take");
        std::thread stopper = stopSoon();
        expectEndsWithin(20s, "a stopped write", [this] {
            QElapsedTimer timer;
            timer.start();
            EXPECT_FALSE(tool->write(QByteArray(kMoreThanTheLinkHolds, '~')));
            EXPECT_LT(timer.elapsed(), 5000);
        });
        stopper.join();
        // What the port still held for the logger goes with the close.
        tool->close();
        drainTheLink();
        tool = platform.open(pair.toolName(), kSerialBaudRate, longWait, longWait);
        tool->stopWaitsWhen([&stop] { return stop.load(); });
    }
    {
        SCOPED_TRACE("a read with nothing to read");
        std::thread stopper = stopSoon();
        expectEndsWithin(20s, "a stopped read", [this] {
            QElapsedTimer timer;
            timer.start();
            EXPECT_EQ(tool->readLine(), QByteArray());
            EXPECT_GE(timer.elapsed(), 250);
            EXPECT_LT(timer.elapsed(), 5000);
        });
        stopper.join();
    }
    {
        SCOPED_TRACE("without a stop the port works as before, a line read as soon as it came");
        stop = false;
        ASSERT_TRUE(logger->write("OK\r\n"));
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(tool->readLine(), QByteArray("OK\r\n"));
        EXPECT_LT(timer.elapsed(), 5000) << "not at the end of the port's time-out";
    }
}

} // namespace
