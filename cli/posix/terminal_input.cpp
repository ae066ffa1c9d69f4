/*
 * Turns off a terminal's echo, handing back the call that restores it, and reads input byte by
 * byte.
 */
#include "cli/terminal_input.h"

#include <cerrno>
#include <termios.h>
#include <unistd.h>

std::function<void()> turnTerminalEchoOff(int fd) {
    termios before{};
    if (::isatty(fd) != 1 || ::tcgetattr(fd, &before) != 0) {
        return {};
    }
    termios quiet = before;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(fd, TCSANOW, &quiet);
    return [fd, before] { ::tcsetattr(fd, TCSANOW, &before); };
}

int readByte(int fd, char& byte) {
    for (;;) {
        const ssize_t got = ::read(fd, &byte, 1);
        // A signal can interrupt the read before any byte arrives; that is neither end of input
        // nor failure.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<int>(got);
    }
}
