// The simulator's answers to the commands of a setting it keeps no field of its own for, with
// rows made for the test: a read in the form its row's reply key looks for, a write kept.
#include "sim/logger_command_set.h"

#include <gtest/gtest.h>

namespace {

SettingRow newSetting(ReplyKey reply) {
    SettingRow row = settingRow(LoggerSetting::StartDelay);
    row.key = u"newSetting";
    row.exchange.readBody = u"GETMULTID:NEW:";
    row.exchange.writeBody = u"SETMULTID:NEW:";
    row.exchange.reply = reply;
    return row;
}

TEST(SettingAnswers, AReadGivesTheLastValueWrittenInItsRowsReplyForm) {
    struct Case {
        const char* what;
        ReplyKey reply;
        const char* before; // the reply to the read before any write
        const char* after;  // after "SETMULTID:NEW:42"
    };
    const Case cases[] = {
        {"after the link key", afterLinkKey, "AT+GETMULTID:NEW:0;", "AT+GETMULTID:NEW:42;"},
        {"after the body", afterBody, "AT+GETMULTID:NEW:0;", "AT+GETMULTID:NEW:42;"},
        {"without a prefix", withoutPrefix(u"NEW:"), "NEW:0", "NEW:42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingRow row = newSetting(c.reply);
        LoggerState state;
        const std::optional<LoggerReply> before =
            answerSettingCommand(row, state, "GETMULTID:NEW:");
        ASSERT_TRUE(before.has_value());
        EXPECT_EQ(before->joined(), c.before);

        const std::optional<LoggerReply> written =
            answerSettingCommand(row, state, "SETMULTID:NEW:42");
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->joined(), "AT+SETMULTID:NEW:OK;");

        const std::optional<LoggerReply> after = answerSettingCommand(row, state, "GETMULTID:NEW:");
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->joined(), c.after);
        EXPECT_EQ(after->value, "42");
    }
}

TEST(SettingAnswers, OtherCommandsAreNotTheRowsToAnswer) {
    const SettingRow row = newSetting(afterLinkKey);
    LoggerState state;
    for (const char* body : {"GETMULTID:NEW", "GETMULTID:UNIT:", "SETMULTID:NE", "GETSN:"}) {
        EXPECT_FALSE(answerSettingCommand(row, state, body).has_value()) << body;
    }
    EXPECT_TRUE(state.otherSettings.empty());
}

} // namespace
