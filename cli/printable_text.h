#pragma once

#include <QString>

// Text that came from a logger or the system (a device ID, a node path, a port description),
// made safe to print on a terminal: control characters are written out as visible escapes
// instead of reaching the terminal, where an escape sequence could clear the screen, move the
// cursor or retitle the window. ESC becomes "\e", every other C0 control, DEL and every C1
// control (U+0080 to U+009F) becomes "\xNN", and a backslash becomes "\\" so that a printed
// "\e" can only mean an escaped ESC. All other characters stay as they are.
QString printableText(const QString& text);
