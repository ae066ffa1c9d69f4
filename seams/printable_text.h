#pragma once

#include <QString>

// Text that came from a logger or the system (a device ID, a node path, a port description),
// made safe to print on a terminal: control characters are written out as visible escapes
// instead of reaching the terminal, where an escape sequence could clear the screen, move the
// cursor or retitle the window. ESC becomes "\e", every other C0 control, DEL and every C1
// control (U+0080 to U+009F) becomes "\xNN", and a backslash becomes "\\" so that a printed
// "\e" can only mean an escaped ESC. All other characters stay as they are.
//
// Text that is mostly the program's own (a trace line, a run log cell) keeps its backslashes
// with Backslashes::Kept: a Windows path stays readable and escapes written out earlier (the
// serial trace's "\r\n") are not written out twice; no control character gets through either
// way.
enum class Backslashes { Escaped, Kept };

QString printableText(const QString& text, Backslashes backslashes = Backslashes::Escaped);
