// Every ending of a logger command, said by both front ends: the window's box for a read and
// a write, the command line's words and exit code.
#include "app/command_endings.h"
#include "cli/cli_run.h"
#include "cli/exit_codes.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/recording_dialogs.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Case {
    const char* what;
    CommandOutcome outcome;
    QString readBox;  // the window's box after Read Device (empty: none)
    QString writeBox; // after Save to Device over HID
    QString words;    // kelvane-cli's words on standard error
    int exitCode;
};

// Returns the text of the box that showEnding raised, or an empty string for none, which is how
// the table writes "no box".
QString boxFor(WindowCommand command, const CommandOutcome& outcome) {
    RecordingDialogs dialogs;
    showEnding(dialogs, command, outcome);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_LE(dialogs.boxes.size(), 1u);
    return dialogs.boxes.empty() ? QString() : dialogs.boxes.front().text;
}

// Takes the outcome by value, so the caller's object keeps its own link.
CommandOutcome overHid(CommandOutcome outcome) {
    outcome.link = LinkKind::Hid;
    return outcome;
}

CommandOutcome withSent(CommandOutcome outcome, std::vector<Command> sent) {
    outcome.commandsSent = std::move(sent);
    // The plan holds one query and three settings. With GetMode and SetUnit sent, the expected
    // words are "1 of 3 settings": the query counts on neither side.
    outcome.commandsPlanned = {Command::GetMode, Command::SetUnit, Command::SetTempPeriod,
                               Command::SetTime};
    return outcome;
}

TEST(EndingRendering, EachEndingInBothFrontEnds) {
    // The two front ends draw on different fields: the box is expected to name the device path,
    // the command line to repeat the refusal with the system's reason.
    CommandOutcome cannotOpen{.ending = Ending::CannotOpen};
    cannotOpen.device = QStringLiteral("/dev/hidraw3");
    cannotOpen.deviceRefusal = QStringLiteral("cannot open /dev/hidraw3: Permission denied");
    // The row where both boxes appear but differ: "Read device failed." after a read, "Get Time
    // Error!" after a write.
    CommandOutcome declined{.ending = Ending::Declined, .link = LinkKind::Hid};
    declined.detail = QStringLiteral("the time zone \"-1\" is not one of the zone list's entries");

    // The expected words also pin formatting, such as 1200ms shown as "1.2 s". An interrupted
    // write expects no box, while an interrupted read still gets the failure box.
    const std::vector<Case> cases = {
        {"done", overHid({}), "Read device OK.", "Setup device OK.", "done", ExitDone},
        {"no logger", CommandOutcome{.ending = Ending::NoLogger},
         "No device detected. Please confirm USB connection",
         "No device detected. Please confirm USB connection",
         "no logger found: plug it in, check the cable, or run \"kelvane-cli doctor\"",
         ExitNotFound},
        {"cannot open", cannotOpen, cannotOpenText("/dev/hidraw3"), cannotOpenText("/dev/hidraw3"),
         "cannot open /dev/hidraw3: Permission denied; run \"kelvane-cli doctor\" to see why and "
         "how to fix it",
         ExitCannotOpen},
        {"refused", overHid(refusedEnding(Command::SetTime)), "Read device failed.",
         "Setup device failed.", "the logger refused SETTIME:", ExitLogger},
        {"no reply", overHid(noReplyEnding(Command::GetSn, 1200ms)), "Read device failed.",
         "Setup device failed.", "no reply to GETSN: within 1.2 s", ExitLogger},
        {"unusable reply",
         overHid(unusableReplyEnding(Command::GetStartDelay, "is not a whole number")),
         "Read device failed.", "Setup device failed.",
         "the reply to GETDSTARTTIME: is not a whole number", ExitLogger},
        {"link lost", overHid(linkLostEnding("the HID device did not take the command")),
         "Read device failed.", "Setup device failed.", "the HID device did not take the command",
         ExitLogger},
        {"input that cannot be sent",
         overHid(invalidInputEnding("startTime", "the start time \"soon\" is not a date")),
         "Read device failed.", "Setup device failed.",
         "the start time \"soon\" is not a date; nothing was sent", ExitBadInput},
        {"declined", declined, "Read device failed.", "Get Time Error!",
         "the time zone \"-1\" is not one of the zone list's entries; nothing was sent",
         ExitBadInput},
        {"interrupted",
         overHid(withSent(CommandOutcome{.ending = Ending::Interrupted},
                          {Command::GetMode, Command::SetUnit})),
         "Read device failed.", "", "interrupted after 1 of 3 settings; sent: temperature unit",
         ExitInterrupted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(boxFor(WindowCommand::Read, c.outcome), c.readBox);
        EXPECT_EQ(boxFor(WindowCommand::Write, c.outcome), c.writeBox);
        // Success and failure have separate text functions, so the outcome decides which one is
        // compared.
        if (c.outcome.done()) {
            EXPECT_EQ(endingText(c.outcome), c.words);
        } else {
            EXPECT_EQ(failureText(c.outcome), c.words);
        }
        EXPECT_EQ(exitCodeFor(c.outcome), c.exitCode);
    }
}

} // namespace
