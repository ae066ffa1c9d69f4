#pragma once

#include "commands/command_env.h"
#include "commands/command_outcome.h"

#include <vector>

// The one-shot maintenance commands, each described once: its exchange with the logger, and
// what the window's menu and the command line make of it. Each finds the logger, runs its
// exchange, tells its ending while the link is still open, and closes the link on every way
// out.

enum class Maintenance { RegeneratePdf, Restore, Mode2 };

// A text the window shows: the English source text in its translation context, or, with no
// context, the tag of the string table's row (ui_text/language.h).
struct WindowText {
    const char* context = nullptr;
    const char* text = nullptr;

    bool isEmpty() const { return text == nullptr; }
};

// The boxes the window shows for how the command ended over one link, as string-table tags
// (none where null): the information box when it is done, the error box when the logger
// refused or did not answer.
struct EndingBoxes {
    const char* done = nullptr;
    const char* loggerFailed = nullptr;
};

struct MaintenanceCommand {
    Maintenance id;
    // Opens the link, runs the exchange of the link that opened and closes the link again.
    CommandOutcome (*run)(CommandEnv env);

    // The window: its name (buttons, the progress line), its menu entry and the question
    // asked before it (none where empty), and its boxes; when no logger is found, the
    // "No device detected" box, or nothing.
    WindowText windowName;
    const char* actionName;
    WindowText actionText;
    WindowText windowQuestion;
    EndingBoxes overHid;
    EndingBoxes overSerial;
    bool saysNoLogger;

    // The command line: its word (also its JSON's "command"), its summary in the list of
    // commands, its help and its manual entry, and the question asked on a terminal before it
    // goes on, the logger's device path in place of %1 (none where null: it takes no --yes).
    const char* word;
    const char* summary;
    const char* description;
    const char* manual;
    const char* question;
};

// Every maintenance command, in the order the window's menu and the command line list them.
const std::vector<MaintenanceCommand>& maintenanceCommands();

const MaintenanceCommand& maintenanceCommand(Maintenance id);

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
