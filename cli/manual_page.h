#pragma once

#include <QString>

// kelvane-cli's manual page: the hand-written page with its synopsis, its global options and
// its commands made from the table of commands.
//
// The table's manual texts are plain text with two marks: `words` in bold (commands, options,
// what is typed as it is) and <words> in italics (what stands for a value, file names). Inside
// bold, "<" is itself.

// `marked` as roff: the marks as font changes, each sentence on a line of its own.
QString roffText(const QString& marked);

// The synopsis lines, the "GLOBAL OPTIONS" section and the "COMMANDS" section.
QString manualSynopsis();
QString manualOptionsAndCommands();

// `handWritten` with its line "@SYNOPSIS@" replaced by the synopsis and its line "@COMMANDS@"
// by the global options and the commands.
QString manualPage(const QString& handWritten);
