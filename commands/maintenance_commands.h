#pragma once

#include "commands/command_env.h"
#include "commands/command_outcome.h"

// The one-shot maintenance commands. Each finds the logger, runs its exchange, tells its ending
// while the link is still open, and closes the link on every way out.

// Regenerate the logger's PDF report ("AT+REGENPDF:"). Done only when the logger said "OK";
// NoReply when it did not (over HID within its one look 0.2 s after the command, over serial
// within three empty reads after the first line, which is dropped), Refused on an error.
CommandOutcome regeneratePdfReport(CommandEnv env);

// Restore the logger ("AT+DEVRESTORE:", then over HID "AT+DEVRESET:" once it said "OK"
// within five looks). Over serial one line is read: Refused on an error, NoReply when no reply
// of its own came, Done otherwise.
CommandOutcome restoreLogger(CommandEnv env);

// Switch the logger to mode 2 ("AT+SETMODE:2"): Refused on an error, NoReply when no reply of
// its own came, Done otherwise.
CommandOutcome switchToMode2(CommandEnv env);
