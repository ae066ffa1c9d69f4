// The password line of standard input: read to its first line end and no further, without
// waiting for the end of a pipe, and on a terminal without echo.
#include "cli/first_line.h"
#include "files/file_handle.h"

#include <array>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Tests readFirstLine on real descriptors: pipes for redirected input and a pseudo-terminal for a
// person typing. Where the other end stays open, the read runs on a second thread while the test
// waits with a limit, so a read that wants too much becomes a failure and not a hang. Afterwards
// the tests look at what the read left behind: the bytes still in the pipe, the prompt text and
// the terminal's echo setting.
struct Pipe {
    static std::array<int, 2> newPipe() {
        std::array<int, 2> ends{-1, -1};
        EXPECT_EQ(::pipe(ends.data()), 0);
        return ends;
    }
    // The default argument is evaluated for each construction, so each Pipe gets a new pair, and
    // one call supplies both members.
    explicit Pipe(std::array<int, 2> ends = newPipe()) : reader(ends[0]), writer(ends[1]) {}
    // Called before anyone reads; this works because the few bytes written fit into the pipe's
    // buffer.
    void write(const QByteArray& bytes) const {
        EXPECT_EQ(::write(writer.get(), bytes.constData(), static_cast<size_t>(bytes.size())),
                  bytes.size());
    }
    FileHandle reader;
    FileHandle writer;
};

// Waits for `reading`; should it not end after a generous while, `unblock` lets it end and
// the test fails instead of hanging.
template <typename Result, typename Unblock>
Result withoutHanging(std::future<Result>& reading, Unblock unblock) {
    if (reading.wait_for(20s) != std::future_status::ready) {
        ADD_FAILURE() << "the read waited for more than the first line";
        // The read has to be let go before get(): a future from std::async waits for its thread
        // even when it is destroyed, so giving up alone would still hang.
        unblock();
    }
    return reading.get();
}

TEST(FirstLine, APipeIsReadToItsFirstLineEndWhileItsWriterKeepsItOpen) {
    struct Case {
        const char* name;
        QByteArray written;
        qint64 maxBytes;
        QByteArray line;
        QByteArray left; // what stays in the pipe for whoever reads on
    };
    // The line end belongs to the result, and a CR before it is kept. With a limit of 4,
    // "0123456789" gives "0123" and leaves "456789" in the pipe.
    const Case cases[] = {
        {"a line and more", "station-pw\nnext line\n", 100, "station-pw\n", "next line\n"},
        {"CR LF", "crlf-pw\r\nrest", 100, "crlf-pw\r\n", "rest"},
        {"an empty first line", "\nrest", 100, "\n", "rest"},
        {"no line end within the limit", "0123456789", 4, "0123", "456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pipe pipe;
        pipe.write(c.written);
        QString prompts;
        QTextStream err(&prompts);
        // launch::async forces a thread; a deferred task would not start during wait_for and would
        // be taken for a hanging read.
        std::future<std::optional<QByteArray>> reading = std::async(std::launch::async, [&] {
            return readFirstLine(pipe.reader.get(), c.maxBytes, err,
                                 QStringLiteral("PDF password: "));
        });

        const std::optional<QByteArray> line =
            withoutHanging(reading, [&pipe] { pipe.writer.close(); });

        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(*line, c.line);
        err.flush();
        EXPECT_TRUE(prompts.isEmpty()) << "no prompt where nobody types";
        // With the writer closed, the read below returns 0 on an empty pipe and does not wait for
        // more.
        pipe.writer.close();
        QByteArray left(256, '\0');
        const ssize_t got = ::read(pipe.reader.get(), left.data(), 256);
        // An end of input (0) or an error (-1) counts as nothing left.
        EXPECT_EQ(left.left(got > 0 ? got : 0), c.left);
    }
}

TEST(FirstLine, TheEndOfTheInputEndsTheLine) {
    Pipe pipe;
    pipe.write("last-pw");
    // Bytes already written stay readable after the close; the end of input follows them. That is
    // why these reads need no second thread.
    pipe.writer.close();
    QString prompts;
    QTextStream err(&prompts);
    EXPECT_EQ(readFirstLine(pipe.reader.get(), 100, err, QStringLiteral("PDF password: ")),
              std::optional<QByteArray>("last-pw"));

    Pipe empty;
    empty.writer.close();
    // An input that ends at once gives an empty line, which is a value and not nullopt.
    EXPECT_EQ(readFirstLine(empty.reader.get(), 100, err, QStringLiteral("PDF password: ")),
              std::optional<QByteArray>(QByteArray()));
}

// A pseudo-terminal: the test types on its master side, the read takes its slave side.
class Terminal {
  public:
    // O_NOCTTY keeps the new terminal from becoming the test process's controlling terminal.
    Terminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY)), slave_(openSlave(master_.get())) {
        EXPECT_GE(slave_.get(), 0);
    }
    int slave() const { return slave_.get(); }
    // Asks the terminal itself, so it sees a change made by the read on the other thread.
    bool echoes() const {
        termios mode{};
        EXPECT_EQ(::tcgetattr(slave_.get(), &mode), 0);
        return (mode.c_lflag & ECHO) != 0;
    }
    void type(const QByteArray& keys) const {
        EXPECT_EQ(::write(master_.get(), keys.constData(), static_cast<size_t>(keys.size())),
                  keys.size());
    }
    // What the terminal shows, as far as it has come.
    QByteArray shown() const {
        QByteArray all;
        pollfd ready{master_.get(), POLLIN, 0};
        // A timeout of 0 makes poll return at once, so the loop takes what is there and stops
        // without waiting.
        while (::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0) {
            char chunk[256];
            const ssize_t got = ::read(master_.get(), chunk, sizeof chunk);
            if (got <= 0) {
                break;
            }
            all.append(chunk, got);
        }
        return all;
    }

  private:
    // Static because it runs while the object is still being constructed. The slave side can be
    // opened only after grantpt and unlockpt; on failure the -1 is reported by the constructor's
    // check.
    static int openSlave(int master) {
        EXPECT_GE(master, 0);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            return -1;
        }
        return ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }

    // Must stay declared before slave_, whose initializer uses it.
    FileHandle master_;
    FileHandle slave_;
};

TEST(FirstLine, OnATerminalThePasswordIsAskedForAndNotEchoed) {
    Terminal terminal;
    // Without echo at the start, the later checks that it went off and came back would prove
    // nothing.
    ASSERT_TRUE(terminal.echoes());
    QString prompts;
    QTextStream err(&prompts);
    std::future<std::optional<QByteArray>> reading = std::async(std::launch::async, [&] {
        return readFirstLine(terminal.slave(), 100, err, QStringLiteral("PDF password: "));
    });
    // The echo goes off before the read waits for the keys; typed earlier, they would echo.
    for (int look = 0; look < 2000 && terminal.echoes(); ++look) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(terminal.echoes());
    terminal.type("typed-secret\nnext\n");

    const std::optional<QByteArray> line =
        withoutHanging(reading, [&terminal] { terminal.type("\n"); });

    EXPECT_EQ(line, std::optional<QByteArray>("typed-secret\n"));
    err.flush();
    // The line end after the prompt comes from the read, because the typed one is not echoed.
    EXPECT_EQ(prompts, "PDF password: \n");
    EXPECT_FALSE(terminal.shown().contains("typed-secret"));
    // Can be checked only now: withoutHanging returned through get(), so the read has finished.
    EXPECT_TRUE(terminal.echoes()) << "the echo is back as it was";
}

} // namespace
