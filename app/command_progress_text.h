#pragma once

#include "app/command_endings.h"
#include "commands/command_env.h"
#include "commands/command_outcome.h"

#include <QString>

// The window's progress line: a quiet line of text below the form that says what a running
// command is doing, and how a command ended where the window has no box for its ending.

// The command as the window names it ("Read Device", "Generate PDF", "Mode=2").
QString windowCommandName(WindowCommand command);

// "Looking for a logger…", "Reading the logger: step 4 of 12", "Writing to the logger: step 5
// of 9", "Generate PDF: talking to the logger".
QString progressText(WindowCommand command, const CommandProgress& progress);

// "Generate PDF: no logger found", "Mode=2: the logger did not answer", "Restore: done".
QString quietEndingText(WindowCommand command, const CommandOutcome& outcome);

// How `command` ended on `logger`, the one chosen among several, by its device ID or node:
// "Save to Device: SIM0002 written", "Read Device: SIM0002 read", "Restore: SIM0002 done",
// "Mode=2: SIM0002: the logger did not answer".
QString loggerEndingText(WindowCommand command, const QString& logger,
                         const CommandOutcome& outcome);

// "Save to Device: no logger chosen; nothing was sent".
QString noLoggerChosenText(WindowCommand command);

// While the window reads the device ID of each attached logger, before it asks which one a
// command is for.
QString askingForDeviceIdsText();
