// A logger that refuses is never reported as set up: an error reply to any command of the
// write, an acknowledgement that names another command, and a start time the logger cannot
// take all end with "Setup device failed." and nothing after the refusal is sent.
#include "tests/protocol/qstring_printing.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"

#include <QLineEdit>

using namespace std::chrono_literals;

namespace {

using Link = DeskLink;
using WriteRefusals = DeskTest;

using Desk = WritableDesk;

// Runs one write for each row of the table with just that command refused. The refused command has
// to be the last one received, so a write that carries on and a write that gives up earlier both
// fail here.
TEST_F(WriteRefusals, AnErrorReplyToAnyCommandFailsTheWriteThere) {
    // The name is the start of a command without its "AT+". It selects the command to refuse and,
    // with "AT+" put back, is matched against the start of the last command sent, so any arguments
    // after it don't matter.
    struct Case {
        Link link;
        const char* name;
    };
    // The serial rows have no unit, humidity, boot mode or reset command, so nothing is checked
    // about refusing those over serial. SETMULTID: appears with two different second parts, which
    // is why those names run on to a second colon.
    const std::vector<Case> cases = {
        {Link::Hid, "GETMODE:"},
        {Link::Hid, "SETMULTID:UNIT:"},
        {Link::Hid, "SETTEMPPERIOD:"},
        {Link::Hid, "SETDSTARTTIME:"},
        {Link::Hid, "SETTIME:"},
        {Link::Hid, "SETHIGHTEMP:"},
        {Link::Hid, "SETLOWTEMP:"},
        {Link::Hid, "SETHIGHHUMI:"},
        {Link::Hid, "SETLOWHUMI:"},
        {Link::Hid, "KEYSTOPENABLESET:"},
        {Link::Hid, "SETMULTID:BootMode:"},
        {Link::Hid, "SETPDFPWD:"},
        {Link::Hid, "DEVRESET:"},
        {Link::Serial, "GETMODE:"},
        {Link::Serial, "SETTEMPPERIOD:"},
        {Link::Serial, "SETDSTARTTIME:"},
        {Link::Serial, "SETTIME:"},
        {Link::Serial, "SETHIGHTEMP:"},
        {Link::Serial, "SETLOWTEMP:"},
        {Link::Serial, "KEYSTOPENABLESET:"},
        {Link::Serial, "SETPDFPWD:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(deskLinkName(c.link)) + " " + c.name);
        // A new desk for each row keeps one row's refusal and received commands out of the next.
        Desk desk(c.link, capture.trace, secrets);
        desk.logger.errorReplyTo(c.name);

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device failed."}));
        EXPECT_FALSE(desk.linkIsOpen());
        const QStringList sent = desk.logger.receivedCommands();
        // Calling last() on an empty list is not allowed, so this is an ASSERT. When it fails it
        // leaves the whole test, and the remaining rows don't run.
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_TRUE(sent.last().startsWith(QStringLiteral("AT+") + c.name))
            << "nothing after the refused command: " << sent.last().toStdString();
    }
}

TEST_F(WriteRefusals, EveryRefusalWordFailsEveryCommandEvenBesideAnOk) {
    // The same 13 commands as the HID rows of the test above; a command added to one list belongs
    // in the other too.
    const std::vector<const char*> commands = {
        "GETMODE:",    "SETMULTID:UNIT:",   "SETTEMPPERIOD:",      "SETDSTARTTIME:",
        "SETTIME:",    "SETHIGHTEMP:",      "SETLOWTEMP:",         "SETHIGHHUMI:",
        "SETLOWHUMI:", "KEYSTOPENABLESET:", "SETMULTID:BootMode:", "SETPDFPWD:",
        "DEVRESET:"};
    // Five words times 13 commands make 65 writes. The last two words contain "OK", so a check
    // that merely looks for "OK" would accept them, and "OK fail" also needs the match to ignore
    // case.
    for (const QByteArray word : {"FAIL", "FAILED", "INVALID", "OK ERROR", "OK fail"}) {
        for (const char* name : commands) {
            SCOPED_TRACE(word.toStdString() + " to " + name);
            Desk desk(Link::Hid, capture.trace, secrets);
            desk.logger.errorReplyTo(name, word);

            clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

            EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device failed."}));
            EXPECT_TRUE(
                desk.logger.receivedCommands().last().startsWith(QStringLiteral("AT+") + name));
        }
    }
}

TEST_F(WriteRefusals, AChatteringSerialLoggerEndsTheWriteWithinTheHidBound) {
    Desk desk(Link::Serial, capture.trace, secrets);
    // The clock command gets no answer while unrelated text keeps arriving. A wait that started
    // afresh with each arrival would not end, so the limit has to count from the command itself.
    desk.logger.noReplyTo("SETTIME:");
    desk.logger.chatter("NOTICE", 20ms);

    const auto before = desk.bench.clock().elapsed();
    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device failed."}));
    EXPECT_TRUE(desk.logger.receivedCommands().last().startsWith("AT+SETTIME:"));
    // The serial steps before the clock take well under a second; the clock's wait itself
    // is bounded by the HID wait for the same step (0.8 s).
    EXPECT_LT(desk.bench.clock().elapsed() - before, 2000ms);
}

TEST_F(WriteRefusals, AnErrorEndsTheWaitForOkAtOnce) {
    Desk desk(Link::Hid, capture.trace, secrets);
    desk.logger.errorReplyTo("SETTIME:");

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    // Four traced steps after the 1 s opening pause, then the clock command's first look
    // 0.2 s later finds the refusal: no further looks.
    EXPECT_EQ(desk.lastBoxTime(), 1000ms + 4 * 200ms + 200ms);
}

TEST_F(WriteRefusals, AnOkThatNamesAnotherCommandIsNoAcknowledgement) {
    for (const Link link : {Link::Hid, Link::Serial}) {
        SCOPED_TRACE(deskLinkName(link));
        Desk desk(link, capture.trace, secrets);
        // SETDSTARTTIME: comes just before SETTIME: in the tables above, so this reply looks like
        // a late acknowledgement of the previous step. It ends in "OK;", and only the command name
        // tells it apart.
        desk.logger.replyTo("SETTIME:", {"AT+SETDSTARTTIME:OK;"});

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device failed."}));
        EXPECT_TRUE(desk.logger.receivedCommands().last().startsWith("AT+SETTIME:"));
    }
}

// The texts cover an empty entry, a day and an hour that don't exist, missing seconds, a plain
// word, trailing text and full-width digits. The last one would pass a check that accepts any
// Unicode digit.
TEST_F(WriteRefusals, AStartTimeTheLoggerCannotTakeSendsNothing) {
    for (const QString startTime :
         {"", "2024-02-30 08:00:00", "2024-03-06 25:00:00", "2024-03-06 08:00", "tomorrow",
          "2024-03-06 08:00:00 extra", "２０２４-03-06 08:00:00"}) {
        SCOPED_TRACE(startTime.toStdString());
        Desk desk(Link::Hid, capture.trace, secrets);
        desk.window.controlVariable(u"startMode").set(1);
        desk.window.control<QLineEdit>(u"startTimeEntry").setText(startTime);

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device failed."}));
        // Unlike a refusal by the logger, this leaves no command at all, not even GETMODE:, so the
        // start time has to be checked before the first command goes out.
        EXPECT_TRUE(desk.logger.receivedCommands().isEmpty());
        EXPECT_FALSE(desk.linkIsOpen());
    }
    // The counterpart with the same startMode: 2024 is a leap year, so 29 February is valid where
    // 30 February was refused. It shows that the start time text, not the mode, caused the
    // failures above.
    Desk accepted(Link::Hid, capture.trace, secrets);
    accepted.window.controlVariable(u"startMode").set(1);
    accepted.window.control<QLineEdit>(u"startTimeEntry").setText("2024-02-29 08:00:00");
    clickAndWait(accepted.window, &MainDlg::saveDeviceSetting);
    EXPECT_EQ(accepted.boxTexts(), QStringList({"Setup device OK."}));
}

TEST_F(WriteRefusals, ThePasswordNeverReachesTheTraceEvenWhenEchoedLate) {
    Desk desk(Link::Hid, capture.trace, secrets);
    desk.window.control<QLineEdit>(u"pdfPasswordEntry").setText("Zq7secret");
    // The logger holds the same password as the entry field, so one search of the trace covers the
    // text in both directions, during the write and the read that follows.
    desk.logger.state().pdfPassword = "Zq7secret";
    desk.logger.passwordEchoTo("DEVRESET:");
    desk.logger.delayReplyTo("SETPDFPWD:", 300ms);

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);
    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    EXPECT_FALSE(capture.anyLineContains("Zq7secret"));
    // Without this the check above would also pass on a trace that recorded nothing. The command
    // itself must be traced, just not its password.
    EXPECT_TRUE(capture.anyLineContains("AT+SETPDFPWD:"));
}

} // namespace
