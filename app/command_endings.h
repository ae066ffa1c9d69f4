#pragma once

#include "commands/command_outcome.h"

class Dialogs;

// The logger commands of the window.
enum class WindowCommand { Read, Write, RegeneratePdf, Restore, Mode2 };

// Shows the box the window has for how `command` ended, or none where the command has none:
//
// - no logger: "No device detected. Please confirm USB connection", except for Generate PDF;
//   a logger that cannot be opened: the Hint box that names its node, for every command;
// - Read Device: "Read device OK." when done, "Read device failed." for any failure;
// - Save to Device: "Setup device OK." when done; "Get Time Error!" over HID when the user
//   declined the clock question (nothing over serial); nothing for a write stopped on request;
//   "Setup device failed." otherwise;
// - Generate PDF: "Setup device OK." when done; over serial "Setup device failed." when the
//   logger refused or did not answer; nothing else;
// - Restore: over HID "Setup device OK." when done, "Internal data error!" when the logger
//   refused or did not answer; nothing over serial;
// - Mode=2: nothing.
// A link lost in the middle of a maintenance command shows nothing. True when a box was shown.
bool showEnding(Dialogs& dialogs, WindowCommand command, const CommandOutcome& outcome);

// The window's clock question, "Get UTC-0 Time Error! Retry?" titled "错误": true on yes.
bool askClockRetry(Dialogs& dialogs);

// The text of the Hint box for a logger that was found at `device` but cannot be opened.
QString cannotOpenText(const QString& device);
