/*
 * Reads one line straight from a file descriptor, hiding it when it is typed. What
 * turnTerminalEchoOff returns picks the path: an empty function means a plain read without a
 * prompt, otherwise the returned function is called once the read is over.
 */
#include "cli/first_line.h"

#include "cli/terminal_input.h"

namespace {

std::optional<QByteArray> readLine(int fd, qint64 maxBytes) {
    QByteArray line;
    while (line.size() < maxBytes) {
        char byte = 0;
        const int got = readByte(fd, byte);
        if (got < 0) {
            // The bytes read so far are dropped; an input that is merely empty gives an empty line
            // instead, not the missing value.
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        line.append(byte);
        if (byte == '\n') {
            break;
        }
    }
    return line;
}

// Turns the terminal's echo on again when it goes.
class EchoRestorer {
  public:
    explicit EchoRestorer(std::function<void()> restore) : restore_(std::move(restore)) {}
    // In a destructor, so the echo comes back even when the read is left by an exception.
    ~EchoRestorer() { restore_(); }
    // A copy would restore the echo a second time.
    EchoRestorer(const EchoRestorer&) = delete;
    EchoRestorer& operator=(const EchoRestorer&) = delete;

  private:
    std::function<void()> restore_;
};

} // namespace

std::optional<QByteArray> readFirstLine(int fd, qint64 maxBytes, QTextStream& err,
                                        const QString& prompt) {
    // Done before the prompt is written, so that nothing typed in answer to it can show.
    std::function<void()> restoreEcho = turnTerminalEchoOff(fd);
    if (!restoreEcho) {
        return readLine(fd, maxBytes);
    }
    err << prompt;
    err.flush();
    std::optional<QByteArray> line;
    {
        // The inner block ends its life, and so restores the echo, before the line end is written.
        const EchoRestorer restorer(std::move(restoreEcho));
        line = readLine(fd, maxBytes);
    }
    // The line end typed was not echoed either.
    err << '\n';
    err.flush();
    return line;
}
