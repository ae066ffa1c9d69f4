// A logger that refuses a read command, answers with another command's reply, or keeps
// talking, gives "Read device failed." and never a value taken from such a reply.
#include "tests/protocol/qstring_printing.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"

#include <QLineEdit>

using namespace std::chrono_literals;

namespace {

using Link = DeskLink;
using Desk = LoggerDesk;
using ReadRefusals = DeskTest;

TEST_F(ReadRefusals, AnErrorReplyToAnyReadCommandFailsTheRead) {
    struct Case {
        Link link;
        const char* name;
    };
    const std::vector<Case> cases = {
        {Link::Hid, "GETSN:"},
        {Link::Hid, "GETMULTID:UNIT:"},
        {Link::Hid, "GETTEMPPERIOD:"},
        {Link::Hid, "GETDSTARTTIME:"},
        {Link::Hid, "GETTIME:"},
        {Link::Hid, "GETHIGHTEMP:"},
        {Link::Hid, "GETLOWTEMP:"},
        {Link::Hid, "GETHIGHHUMI:"},
        {Link::Hid, "GETLOWHUMI:"},
        {Link::Hid, "KEYSTOPENABLEGET:"},
        {Link::Hid, "GETMULTID:BootMode:"},
        {Link::Hid, "GETPDFPWD:"},
        {Link::Serial, "GETSN:"},
        {Link::Serial, "GETTEMPPERIOD:"},
        {Link::Serial, "GETDSTARTTIME:"},
        {Link::Serial, "GETTIME:"},
        {Link::Serial, "GETHIGHTEMP:"},
        {Link::Serial, "GETLOWTEMP:"},
        {Link::Serial, "GETPDFPWD:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(deskLinkName(c.link)) + " " + c.name);
        Desk desk(c.link, capture.trace, secrets);
        desk.logger.errorReplyTo(c.name);
        desk.window.control<QLineEdit>(u"recIntervalEntry").setText("77");

        clickAndWait(desk.window, &MainDlg::readDeviceSetting);

        EXPECT_EQ(desk.boxTexts(), QStringList({"Read device failed."}));
        EXPECT_EQ(desk.logger.receivedCommands().last(), QStringLiteral("AT+") + c.name);
        EXPECT_EQ(desk.window.control<QLineEdit>(u"recIntervalEntry").text(), "77")
            << "no form reload";
        EXPECT_FALSE(desk.linkIsOpen());
    }
}

TEST_F(ReadRefusals, AReplyThatNamesAnotherCommandIsNotTheValue) {
    Desk desk(Link::Hid, capture.trace, secrets);
    // A late reply to the interval arrives in place of the delay's: three such looks fail the
    // step instead of taking 600 seconds as the delay.
    desk.logger.replyTo("GETDSTARTTIME:", {"AT+GETTEMPPERIOD:600;"});

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    EXPECT_EQ(desk.boxTexts(), QStringList({"Read device failed."}));
    EXPECT_NE(desk.settingData.startDelay.toWholeNumber(), 10);
}

} // namespace
