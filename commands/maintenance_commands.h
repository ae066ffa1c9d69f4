#pragma once

#include "commands/command_env.h"
#include "commands/command_outcome.h"

// The one-shot maintenance commands. Each finds the logger, runs its exchange, shows its box
// where it has one, and closes the link on every way out. A logger that is listed but cannot
// be opened is reported by every one of them; a logger that is not found at all only by the
// restore and the mode switch.

// Regenerate the logger's PDF report ("AT+REGENPDF:"). Done only when the logger said "OK".
CommandOutcome regeneratePdfReport(CommandEnv env);

// Restore the logger ("AT+DEVRESTORE:", then over HID "AT+DEVRESET:" once it said "OK").
// Over serial the reply shows no box: the outcome is Failed when the logger refused or sent no
// reply of its own, Done otherwise.
CommandOutcome restoreLogger(CommandEnv env);

// Switch the logger to mode 2 ("AT+SETMODE:2"). The reply shows no box; the outcome is Failed
// when the logger refused or sent no reply of its own, Done otherwise.
CommandOutcome switchToMode2(CommandEnv env);
