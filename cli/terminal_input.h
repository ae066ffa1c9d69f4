#pragma once

#include <functional>

// The platform's halves of reading a line from standard input (cli/first_line.h).

// Turns off the echo of the terminal (console) behind `fd` and gives what turns it on again
// as it was; an empty function, and no change, when `fd` is no terminal.
std::function<void()> turnTerminalEchoOff(int fd);

// One byte of `fd` into `byte`: 1, 0 at the end of the input, -1 on a read error. A read
// interrupted by a signal is tried again.
int readByte(int fd, char& byte);
