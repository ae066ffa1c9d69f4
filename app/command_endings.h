#pragma once

#include "commands/command_outcome.h"
#include "commands/maintenance_commands.h"

#include <QString>
#include <optional>

class Dialogs;

// A logger command of the window: Read Device, Save to Device, or a maintenance command
// (commands/maintenance_commands.h), which its row describes.
class WindowCommand {
  public:
    static const WindowCommand Read;
    static const WindowCommand Write;
    static const WindowCommand RegeneratePdf;
    static const WindowCommand Restore;
    static const WindowCommand Mode2;

    constexpr explicit WindowCommand(Maintenance maintenance)
        : kind_(Kind::Maintenance), maintenance_(maintenance) {}

    // The maintenance command it is, if it is one.
    constexpr std::optional<Maintenance> maintenance() const {
        return kind_ == Kind::Maintenance ? std::optional<Maintenance>(maintenance_) : std::nullopt;
    }

    constexpr bool operator==(const WindowCommand&) const = default;

  private:
    enum class Kind { Read, Write, Maintenance };
    constexpr explicit WindowCommand(Kind kind) : kind_(kind) {}

    Kind kind_;
    Maintenance maintenance_ = Maintenance::RegeneratePdf;
};

inline constexpr WindowCommand WindowCommand::Read{WindowCommand::Kind::Read};
inline constexpr WindowCommand WindowCommand::Write{WindowCommand::Kind::Write};
inline constexpr WindowCommand WindowCommand::RegeneratePdf{Maintenance::RegeneratePdf};
inline constexpr WindowCommand WindowCommand::Restore{Maintenance::Restore};
inline constexpr WindowCommand WindowCommand::Mode2{Maintenance::Mode2};

// The text of `text` in the window's language.
QString shownText(const WindowText& text);

// Shows the box the window has for how `command` ended, or none where the command has none:
//
// - no logger: "No device detected. Please confirm USB connection", except for a maintenance
//   command whose row says nothing then (Generate PDF); a logger that cannot be opened: the
//   Hint box that names its node, for every command;
// - Read Device: "Read device OK." when done, "Read device failed." for any failure;
// - Save to Device: "Setup device OK." when done; "Get Time Error!" over HID when the user
//   declined the clock question (nothing over serial); nothing for a write stopped on request;
//   "Setup device failed." otherwise;
// - a maintenance command: the boxes its row gives for the link it ran over, when it was done
//   or the logger refused or did not answer; nothing else (a link lost in the middle shows
//   nothing).
// - a change the audit trail could not record: the Hint box that names the store and the cause;
//   a change whose record could not be ended: after its own box, the Hint box that says so
//   and names what the logger has taken.
// True when a box was shown.
bool showEnding(Dialogs& dialogs, WindowCommand command, const CommandOutcome& outcome);

// The box texts for a change the audit trail could not record (`cause` names the store), and
// for one whose record could not be ended.
QString notRecordedText(const QString& cause);
QString recordNotEndedText(const CommandOutcome& outcome);

// The window's clock question, "Get UTC-0 Time Error! Retry?" titled "错误": true on yes.
bool askClockRetry(Dialogs& dialogs);

// The text of the Hint box for a logger that was found at `device` but cannot be opened.
QString cannotOpenText(const QString& device);
