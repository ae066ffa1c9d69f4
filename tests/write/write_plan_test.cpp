// What a write sends before it starts and where it stops: settings it cannot finish never let
// it start, and a request to stop ends it before its next command, the link closed.
#include "app/command_endings.h"
#include "commands/write_sequence.h"
#include "link/connection_manager.h"
#include "sim/simulator_desk.h"
#include "templates/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/capturing_trace.h"
#include "tests/support/logger_desk.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/writable_record.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// One logger on a bench and a link to it, for one command run straight on the command layer.
struct Bench {
    // Calling a plug function on bench here is sound because members are built in declaration
    // order, and bench stands before logger.
    explicit Bench(DeskLink kind)
        : logger(kind == DeskLink::Hid ? bench.plugHid() : bench.plugSerial()) {}

    // Runs writeDevice directly, with no window or form between. Both the clock retry question and
    // the ending go to the recorded dialogs, so a test can compare the boxes with the outcome.
    // Left empty, stopNow means that no stop is ever requested.
    CommandOutcome write(const SETTINGDATA& record, std::function<bool()> stopNow = {}) {
        CommandEnv env{.link = link,
                       .clock = bench.clock(),
                       .trace = capture.trace,
                       .retryClockString = [this] { return askClockRetry(dialogs); },
                       .ended =
                           [this](const CommandOutcome& outcome) {
                               showEnding(dialogs, WindowCommand::Write, outcome);
                           },
                       .stopNow = std::move(stopNow)};
        return writeDevice(env, {record, deviceMode});
    }

    // Any link type other than Hid falls to the serial check, so after a close that leaves no link
    // a null port counts as closed.
    bool linkIsOpen() const {
        return link.deviceType() == LinkKind::Hid
                   ? link.hidDevice() != nullptr && link.hidDevice()->alive()
                   : link.ser() != nullptr && link.ser()->isOpen();
    }

    // Keep bench first: logger refers to what it plugged in, and link is built from its ports and
    // clock and from capture's trace.
    SimulatorDesk bench;
    SimulatedLogger& logger;
    CapturingTrace capture;
    RecordingDialogs dialogs;
    ConnectionManager link{bench.hid(), bench.serial(), bench.clock(), capture.trace};
    // With "QV" a HID write includes the humidity limits, which the case with the overlong limit
    // depends on.
    QString deviceMode = QStringLiteral("QV");
};

TEST(InterruptedWrite, AStopRequestAfterAnyCommandEndsTheWriteBeforeTheNext) {
    for (const DeskLink kind : {DeskLink::Hid, DeskLink::Serial}) {
        // Raises the stop point by one, on a fresh bench each time, until a write runs to its end.
        // The number of commands thus need not be known here and may differ between the links.
        for (int before = 0;; ++before) {
            SCOPED_TRACE(std::string(deskLinkName(kind)) + " stop after " + std::to_string(before) +
                         " commands");
            Bench desk(kind);
            const CommandOutcome outcome = desk.write(writableRecord(), [&desk, before] {
                // Counts what the logger received, not what was sent. With >= the request stays on
                // once reached; at 0 it is on before the first command.
                return desk.logger.receivedCommands().size() >= before;
            });
            const int received = static_cast<int>(desk.logger.receivedCommands().size());
            EXPECT_FALSE(desk.linkIsOpen());
            if (outcome.done()) {
                // The request comes only before a command: after the last one nothing stops.
                EXPECT_EQ(before, static_cast<int>(outcome.commandsPlanned.size()));
                EXPECT_EQ(received, before);
                break;
            }
            EXPECT_EQ(outcome.ending, Ending::Interrupted);
            EXPECT_EQ(received, before);
            // Must be an ASSERT: back() below needs a non-empty list whenever before is above 0.
            ASSERT_EQ(static_cast<int>(outcome.commandsSent.size()), before);
            if (before > 0) {
                EXPECT_TRUE(desk.logger.receivedCommands().last().startsWith(
                    commandText(outcome.commandsSent.back())));
            }
            EXPECT_TRUE(desk.dialogs.boxes.empty()) << "an interrupted write shows no box";
            // Ends the test if no write ever completes, since the loop has no limit of its own.
            ASSERT_LT(before, 20) << "the write never ended";
        }
    }
}

TEST(UnfinishableWrite, NothingIsSentForSettingsTheWriteCannotFinish) {
    struct Case {
        const char* what;
        DeskLink link;
        // Breaks one setting of a record that could otherwise be written, so the ending and the
        // field can be traced to that setting.
        std::function<void(SETTINGDATA&)> spoil;
        Ending ending;
        QString field;
        QStringList boxes;
    };
    // The zone cases differ by link: a declined question adds a second box over HID only. In the
    // last case "AT+SETHIGHHUMI:" has 15 characters, and 60 digits make 75, above the 61 that fit
    // one report.
    const std::vector<Case> cases = {
        {"no time zone over HID",
         DeskLink::Hid,
         [](SETTINGDATA& r) { r.timezone = -1; },
         Ending::Declined,
         "timeZone",
         {"Get UTC-0 Time Error! Retry?", "Get Time Error!"}},
        {"no time zone over serial",
         DeskLink::Serial,
         [](SETTINGDATA& r) { r.timezone = 33; },
         Ending::Declined,
         "timeZone",
         {"Get UTC-0 Time Error! Retry?"}},
        {"a timed start without a start time",
         DeskLink::Hid,
         [](SETTINGDATA& r) {
             // The start time matters only with a timed start, so the mode is set along with a
             // text that is not 14 digits.
             r.startMode = 1;
             r.startTime = QStringLiteral("soon");
         },
         Ending::InvalidInput,
         "startTime",
         {"Setup device failed."}},
        {"an interval that is no number",
         DeskLink::Serial,
         [](SETTINGDATA& r) { r.recordInterval = QStringLiteral("ten"); },
         Ending::InvalidInput,
         "recordIntervalMinutes",
         {"Setup device failed."}},
        {"a humidity limit too long for one report",
         DeskLink::Hid,
         [](SETTINGDATA& r) { r.h1humi = QString(60, QLatin1Char('9')); },
         Ending::InvalidInput,
         "highHumidity",
         {"Setup device failed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench desk(c.link);
        SETTINGDATA record = writableRecord();
        c.spoil(record);

        // No yes/no answers are queued, and the zone cases expect a single question, so an
        // unanswered one has to count as a no.
        const CommandOutcome outcome = desk.write(record);

        EXPECT_EQ(outcome.ending, c.ending);
        EXPECT_EQ(outcome.field, c.field);
        EXPECT_TRUE(desk.logger.receivedCommands().isEmpty())
            << desk.logger.receivedCommands().join(' ').toStdString();
        EXPECT_FALSE(desk.linkIsOpen());
        QStringList shown;
        for (const RecordingDialogs::Box& box : desk.dialogs.boxes) {
            shown.append(box.text);
        }
        EXPECT_EQ(shown, c.boxes);
    }
}

TEST(UnfinishableWrite, TheClockQuestionAnsweredYesAsksAgainBeforeAnythingIsSent) {
    Bench desk(DeskLink::Hid);
    // The zone stays -1, so each yes leads to the same question again; the final false is what
    // ends the write.
    desk.dialogs.yesNoAnswers = {true, true, false};
    SETTINGDATA record = writableRecord();
    record.timezone = -1;

    desk.write(record);

    EXPECT_EQ(desk.dialogs.boxes.size(), 4u); // three questions, then "Get Time Error!"
    EXPECT_TRUE(desk.logger.receivedCommands().isEmpty());
}

TEST(UnfinishableWrite, ATemplateWithoutATimeZoneExitsTwoOnTheCommandLine) {
    SimulatorDesk bench;
    CliRunner cli(bench);
    SimulatedLogger& logger = bench.plugHid();
    QTemporaryDir folder;
    const QString plan = folder.filePath("plan.ftpl");
    SETTINGDATA record = writableRecord();
    record.timezone = -1;
    // Without a saved plan the exit code below could come from a file that cannot be read rather
    // than from the time zone.
    ASSERT_TRUE(saveTemplateFile(plan, record, cli.secrets()).ok());

    const CliRunner::Result result = cli.run({"write", plan});

    EXPECT_EQ(result.code, 2) << result.err.toStdString();
    // Only setting commands are ruled out; a query such as "AT+GETMODE:" would pass, and so does
    // an empty list.
    for (const QString& command : logger.receivedCommands()) {
        EXPECT_FALSE(command.startsWith("AT+SET")) << command.toStdString();
    }
}

} // namespace
