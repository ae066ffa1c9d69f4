/*
 * Switches a console's echo off and on again, and reads input byte by byte.
 */
#include "cli/terminal_input.h"

#include <io.h>
#include <windows.h>

std::function<void()> turnTerminalEchoOff(int fd) {
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD before = 0;
    // GetConsoleMode fails for a file or a pipe.
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &before)) {
        return {};
    }
    SetConsoleMode(console, before & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    // Puts the whole earlier mode back, not just the echo bit.
    return [console, before] { SetConsoleMode(console, before); };
}

int readByte(int fd, char& byte) {
    const int got = _read(fd, &byte, 1);
    return got < 0 ? -1 : got;
}
