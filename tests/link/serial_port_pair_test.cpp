// The computer's own serial ports (Qt SerialPort on Linux, the Win32 back end on Windows) over
// a pair of connected ports: what one side writes, the other reads, line by line, by the rules
// every serial read follows. The test scripts connect two pseudo-terminals with socat and name
// them in KELVANE_SERIAL_PAIR ("/dev/pts/3;/dev/pts/4", or "COM20;COM21" under wine); without
// a pair the tests skip.
#include "link/link_timings.h"
#include "link/logger_ids.h"
#include "link/system_serial_platform.h"

#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class SerialPortPair : public testing::Test {
  protected:
    void SetUp() override {
        const QStringList names =
            QString::fromLocal8Bit(qgetenv("KELVANE_SERIAL_PAIR")).split(u';', Qt::SkipEmptyParts);
        if (names.size() != 2) {
            GTEST_SKIP() << "no serial port pair (KELVANE_SERIAL_PAIR names none)";
        }
        tool = platform.open(names[0], kSerialBaudRate, kSerialReadTimeout, kSerialWriteTimeout);
        logger = platform.open(names[1], kSerialBaudRate, kSerialReadTimeout, kSerialWriteTimeout);
    }

    // Reads lines until one comes or `reads` reads have given nothing.
    static QByteArray nextLine(SerialPort& port, int reads = 20) {
        QByteArray line;
        for (int read = 0; read < reads && line.isEmpty(); ++read) {
            line = port.readLine();
        }
        return line;
    }

    SystemSerialPlatform platform;
    std::unique_ptr<SerialPort> tool;
    std::unique_ptr<SerialPort> logger;
};

// One test: CTest runs tests side by side, and two processes must not share the pair.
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

} // namespace
