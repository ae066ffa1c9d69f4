/*
 * Checks how the text a logger sends back is judged for the command that was sent, from plain
 * acknowledgements to refusals and replies that belong elsewhere. One parameterised test takes
 * most of the sample replies through judgeReply, and two loops then put whole tables of wordings
 * through it. The helpers holdsRefusalWord, isErrorReply and namesOtherCommand are also called
 * directly, which helps to tell a fault in one of them from a fault in the verdict. The cases
 * treat writes and reads differently: a write's reply is searched throughout, while a read's reply
 * carries a value that may happen to hold the same letters.
 */
#include "protocol/reply_verdict.h"
#include "tests/protocol/qstring_printing.h"

#include <gtest/gtest.h>
#include <ostream>

// Found by the test framework next to the enumeration.
void PrintTo(ReplyVerdict verdict, std::ostream* out);
// The cases return one by one and there is no default, so a new enumerator prints nothing until it
// gets a case here.
void PrintTo(ReplyVerdict verdict, std::ostream* out) {
    switch (verdict) {
    case ReplyVerdict::Empty:
        *out << "Empty";
        return;
    case ReplyVerdict::Acknowledged:
        *out << "Acknowledged";
        return;
    case ReplyVerdict::Refused:
        *out << "Refused";
        return;
    case ReplyVerdict::Unrelated:
        *out << "Unrelated";
        return;
    }
}

namespace {

// One row of a table: the reply is judged as the answer to the command. The row holds plain
// pointers to string literals, so it can be copied freely into the test parameters.
struct VerdictCase {
    // Shown when the row fails, through PrintTo or SCOPED_TRACE; it takes no part in the
    // judgement.
    const char* what;
    Command command;
    // UTF-8 text up to its terminating null, so a row cannot hold a reply with a null character
    // inside.
    const char* reply;
    ReplyVerdict verdict;
};

// Stands in the same namespace as the type so that argument-dependent lookup finds it. Without it
// GoogleTest would print a failing parameter as raw bytes.
void PrintTo(const VerdictCase& c, std::ostream* out) {
    *out << c.what;
}

// Holds no state of its own; the three instantiations below differ in their rows alone and share
// the single test body.
class JudgeReply : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(JudgeReply, GivesTheVerdict) {
    EXPECT_EQ(judgeReply(GetParam().command, QString::fromUtf8(GetParam().reply)),
              GetParam().verdict);
}

using V = ReplyVerdict;

// An acknowledgement needs both a separate, upper-case OK and no foreign command name.
// "AT+SETTEMPPERIOD:OK;" has the OK but answers another command, so for SetTime it is Unrelated,
// and so is the same name in mixed case. A name after the command's own one is part of the value:
// "AT+SETPDFPWD:SETTIME:OK" still acknowledges the password. A reply of "\r\n" is not Empty, since
// it has characters, but Unrelated.
INSTANTIATE_TEST_SUITE_P(
    Acknowledgements, JudgeReply,
    ::testing::Values(
        VerdictCase{"empty", Command::SetTime, "", V::Empty},
        VerdictCase{"own HID echo", Command::SetTime, "AT+SETTIME:OK;", V::Acknowledged},
        VerdictCase{"own serial line", Command::SetTime, "SETTIME:OK\r\n", V::Acknowledged},
        VerdictCase{"bare OK", Command::SetTime, "OK", V::Acknowledged},
        VerdictCase{"OK inside a word is no OK", Command::SetTime, "LOOKUP", V::Unrelated},
        VerdictCase{"lower-case ok is no OK", Command::SetTime, "ok", V::Unrelated},
        VerdictCase{"no OK", Command::SetTime, "AT+SETTIME:", V::Unrelated},
        VerdictCase{"white space alone", Command::SetTime, "\r\n", V::Unrelated},
        VerdictCase{"late reply to the interval", Command::SetTime, "AT+SETTEMPPERIOD:OK;",
                    V::Unrelated},
        VerdictCase{"late serial line to the interval", Command::SetTime, "SETTEMPPERIOD:OK\r\n",
                    V::Unrelated},
        VerdictCase{"clock read is not the clock write", Command::SetTime, "AT+GETTIME:OK;",
                    V::Unrelated},
        VerdictCase{"clock write is not the clock read", Command::GetTime, "AT+SETTIME:OK;",
                    V::Unrelated},
        VerdictCase{"start delay is not the clock", Command::SetTime, "AT+SETDSTARTTIME:OK;",
                    V::Unrelated},
        VerdictCase{"boot mode is not boot time", Command::SetBootTime, "AT+SETMULTID:BootMode:OK;",
                    V::Unrelated},
        VerdictCase{"own boot time", Command::SetBootTime, "AT+SETMULTID:BootTime:OK;",
                    V::Acknowledged},
        VerdictCase{"reset is not restore", Command::DevRestore, "AT+DEVRESET:OK;", V::Unrelated},
        VerdictCase{"restore is not reset", Command::DevReset, "AT+DEVRESTORE:OK;", V::Unrelated},
        VerdictCase{"own restore", Command::DevRestore, "AT+DEVRESTORE:OK;", V::Acknowledged},
        VerdictCase{"mode 2 echoed by its name", Command::SetMode2, "AT+SETMODE:OK;",
                    V::Acknowledged},
        VerdictCase{"mode read is not mode 2", Command::SetMode2, "AT+GETMODE:OK;", V::Unrelated},
        VerdictCase{"late interval reply in lower case", Command::SetTime, "at+settemppERIOD:OK",
                    V::Unrelated},
        VerdictCase{"a name in the value is the value", Command::SetPdfPassword,
                    "AT+SETPDFPWD:SETTIME:OK", V::Acknowledged},
        VerdictCase{"another name before the own one", Command::SetTime,
                    "AT+SETTEMPPERIOD:OK;AT+SETTIME:OK;", V::Unrelated}));

// For a write, a word that merely begins with ERR refuses, as "ERRAND OK" shows. For a read, ERR
// counts as a refusal where the value would stand and as a whole word: "AT+GETSN:ERR;" is refused,
// while "AT+GETPDFPWD:ERR2;" and "AT+GETSN:Gerry;" are values and end as Unrelated. An error that
// names another command is Unrelated as well, so a late one does not fail the command in hand.
INSTANTIATE_TEST_SUITE_P(
    Errors, JudgeReply,
    ::testing::Values(
        VerdictCase{"ERR", Command::SetTime, "ERR", V::Refused},
        VerdictCase{"ERROR", Command::SetTime, "ERROR", V::Refused},
        VerdictCase{"err lower case", Command::SetTime, "err", V::Refused},
        VerdictCase{"serial error line", Command::SetPdfPassword, "ERROR\r\n", V::Refused},
        VerdictCase{"own error", Command::SetTime, "AT+SETTIME:ERR;", V::Refused},
        VerdictCase{"own error serial", Command::SetTime, "SETTIME:ERROR\r\n", V::Refused},
        VerdictCase{"own error with a code", Command::SetTime, "AT+SETTIME:ERROR:5;", V::Refused},
        VerdictCase{"own error after a space", Command::SetTime, "AT+SETTIME: err", V::Refused},
        VerdictCase{"error naming no command", Command::SetTime, "AT+ERROR;", V::Refused},
        VerdictCase{"error wins over OK", Command::SetTime, "AT+SETTIME:ERR OK", V::Refused},
        VerdictCase{"another command's error", Command::SetTime, "AT+SETTEMPPERIOD:ERR;",
                    V::Unrelated},
        VerdictCase{"read refused", Command::GetSn, "AT+GETSN:ERR;", V::Refused},
        VerdictCase{"unit read refused", Command::GetUnit, "UNIT:ERROR", V::Refused},
        VerdictCase{"device ID holding err", Command::GetSn, "AT+GETSN:Gerry;", V::Unrelated},
        VerdictCase{"password starting with Err", Command::GetPdfPassword, "AT+GETPDFPWD:Errol;",
                    V::Unrelated},
        VerdictCase{"ERR followed by a digit", Command::GetPdfPassword, "AT+GETPDFPWD:ERR2;",
                    V::Unrelated},
        VerdictCase{"ERR later in the value", Command::GetSn, "AT+GETSN:QV ERR;", V::Unrelated},
        VerdictCase{"a word that begins with ERR", Command::SetTime, "ERRAND OK", V::Refused}));

// Every refusal word refuses an acknowledgement wherever it stands, in any case and whatever
// "OK" stands beside it; a read's value may hold one further on.
INSTANTIATE_TEST_SUITE_P(
    RefusalWords, JudgeReply,
    ::testing::Values(
        VerdictCase{"FAIL", Command::SetTempPeriod, "FAIL", V::Refused},
        VerdictCase{"FAILED echoed", Command::SetHighTemp, "AT+SETHIGHTEMP:FAILED;", V::Refused},
        VerdictCase{"INVALID echoed", Command::KeyStopEnableSet, "AT+KEYSTOPENABLESET:INVALID;",
                    V::Refused},
        VerdictCase{"invalid in lower case", Command::SetTime, "SETTIME:invalid\r\n", V::Refused},
        VerdictCase{"OK ERROR", Command::SetTime, "OK ERROR", V::Refused},
        VerdictCase{"own OK then FAIL", Command::SetTime, "AT+SETTIME:OK FAIL;", V::Refused},
        VerdictCase{"error word before OK", Command::SetPdfPassword, "Failed: OK", V::Refused},
        VerdictCase{"reset refused late in the line", Command::DevReset, "AT+DEVRESET:OK,ERR",
                    V::Refused},
        VerdictCase{"mode 2 refused", Command::SetMode2, "AT+SETMODE:OK error", V::Refused},
        VerdictCase{"a word that begins with FAIL", Command::SetTime, "FAILOVER OK", V::Refused},
        VerdictCase{"INVALIDATED is none either", Command::SetTime, "OK INVALIDATED",
                    V::Acknowledged},
        VerdictCase{"a read refused with FAIL", Command::GetSn, "AT+GETSN:FAIL;", V::Refused},
        VerdictCase{"a device ID holding FAIL further on", Command::GetSn, "AT+GETSN:QV FAIL;",
                    V::Unrelated},
        VerdictCase{"a password that is a refusal word", Command::GetPdfPassword,
                    "AT+GETPDFPWD:invalid;", V::Refused}));

// Runs over the list of words itself, so a word added to kRefusalWords is tested without a change
// here.
TEST(HoldsRefusalWord, FindsWholeWordsAnywhere) {
    for (const QStringView word : kRefusalWords) {
        const QString text = word.toString();
        EXPECT_TRUE(holdsRefusalWord(text));
        // Covers two rules at once: case does not matter, and punctuation such as the semicolon
        // ends a word.
        EXPECT_TRUE(holdsRefusalWord("OK " + text.toLower() + ";"));
        // Words starting with ERR or FAIL match as stems and may have more letters behind them;
        // the others must match whole, as INVALIDATED showed above. The comparison is
        // case-sensitive, so it relies on the list being in upper case.
        const bool stem = text.startsWith("ERR") || text.startsWith("FAIL");
        EXPECT_EQ(holdsRefusalWord("OK " + text + "X"), stem) << text.toStdString();
        // Even a stem has to begin its word: with a letter in front, neither kind matches, which
        // keeps names and values that merely contain the letters from refusing.
        EXPECT_FALSE(holdsRefusalWord("X" + text + " OK"));
    }
}

// Every form by which loggers and modems refuse, over every command that only acknowledges:
// "OK" counts only as a word of its own with no negation before it.
struct RefusalForm {
    // commandName ends in its colon, so "AT+%1NOK;" becomes "AT+SETTIME:NOK;" for SetTime and no
    // form adds a colon of its own.
    const char* reply; // "%1" stands for the command's name
    ReplyVerdict verdict;
};

// Multiplies the table by the commands, because a name that happened to contain one of the words
// would spoil the verdict for that command alone.
TEST(JudgeReplyForms, EveryRefusalFormRefusesEveryAcknowledgement) {
    // Refusals are found in any case, "not_ok" included, but an acknowledgement needs OK in
    // capitals, so "ok" is Unrelated. The near misses at the end show the word limits: "NOT OK"
    // refuses because the negation is a separate word, while "NOTOK" and "OKAY" are single words
    // that say neither yes nor no. "NOTE: OK" must acknowledge, although it begins with the
    // letters of NOT.
    const std::vector<RefusalForm> forms = {
        {"NOK", V::Refused},
        {"AT+%1NOK;", V::Refused},
        {"NOT OK", V::Refused},
        {"AT+%1NOT OK;", V::Refused},
        {"not_ok", V::Refused},
        {"No OK", V::Refused},
        {"OK?NG", V::Refused},
        {"AT+%1OK?NG;", V::Refused},
        {"ng", V::Refused},
        {"NAK", V::Refused},
        {"AT+%1NACK;", V::Refused},
        {"Failure", V::Refused},
        {"AT+%1REJECTED;", V::Refused},
        {"denied", V::Refused},
        {"AT+%1BUSY;", V::Refused},
        {"TimeOut", V::Refused},
        {"ERRNO=5", V::Refused},
        {"AT+%1ERR5;", V::Refused},
        {"FAILS", V::Refused},
        {"OK ERROR", V::Refused},
        {"AT+%1OK;", V::Acknowledged},
        {"OK", V::Acknowledged},
        {"%1OK\r\n", V::Acknowledged},
        {"AT+%1 OK ;", V::Acknowledged},
        {"NOTE: OK", V::Acknowledged},
        {"ok", V::Unrelated},
        {"LOOKUP", V::Unrelated},
        {"NOTOK", V::Unrelated},
        {"OKAY", V::Unrelated},
        {"NGO", V::Unrelated},
    };
    for (const Command command : kAllCommands) {
        // Replies marked Unexamined are left out, since a word such as BUSY further on in a value
        // need not mean a refusal; the next test covers those commands.
        if (commandRow(command).reply.form != ReplyKey::Form::Unexamined) {
            continue; // a reply that carries a value
        }
        for (const RefusalForm& form : forms) {
            // A form without "%1" comes through arg unchanged, so bare replies such as "NAK" are
            // repeated as they are for each command.
            const QString reply = QString::fromLatin1(form.reply).arg(commandName(command));
            SCOPED_TRACE(reply.toStdString());
            EXPECT_EQ(judgeReply(command, reply), form.verdict);
        }
    }
}

// The counterpart for reads: the same wordings refuse when they fill the place of the value, and
// not when they are a part of it.
TEST(JudgeReplyForms, AValueRefusesOnlyWhereItWouldStand) {
    // "AT+GETSN:NG01;" is a device ID because NG is not a whole word there, and "QV NG" because
    // the word does not come first. The stem rule is off inside a value, so "Failsafe" is a
    // password, but it holds for a bare "ERRNO 5", which echoes no name.
    const std::vector<VerdictCase> cases = {
        {"mode refused with NOK", Command::GetMode, "AT+GETMODE:NOK;", V::Refused},
        {"mode NOT OK", Command::GetMode, "AT+GETMODE:NOT OK;", V::Refused},
        {"mode OK?NG", Command::GetMode, "AT+GETMODE:OK?NG;", V::Refused},
        {"device ID BUSY", Command::GetSn, "AT+GETSN:BUSY;", V::Refused},
        {"bare refusal that begins with ERR", Command::GetSn, "ERRNO 5", V::Refused},
        {"device ID holding NG further on", Command::GetSn, "AT+GETSN:QV NG;", V::Unrelated},
        {"device ID starting with NG", Command::GetSn, "AT+GETSN:NG01;", V::Unrelated},
        {"password beginning with Fail", Command::GetPdfPassword, "AT+GETPDFPWD:Failsafe;",
         V::Unrelated},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(judgeReply(c.command, QString::fromUtf8(c.reply)), c.verdict);
    }
}

TEST(IsErrorReply, LooksAtTheStartAndRightAfterAName) {
    // White space in front of the error word is skipped.
    EXPECT_TRUE(isErrorReply(QStringLiteral("  ERR")));
    EXPECT_TRUE(isErrorReply(QStringLiteral("AT+SETTEMPPERIOD:error;")));
    // A name counts without the AT+ in front and in mixed case.
    EXPECT_TRUE(isErrorReply(QStringLiteral("BootTime:ERR")));
    // An error word further on is not looked at here, although judgeReply refuses "OK ERROR" for a
    // write. A caller that wants the full answer therefore needs judgeReply.
    EXPECT_FALSE(isErrorReply(QStringLiteral("OK ERR")));
    EXPECT_FALSE(isErrorReply(QStringLiteral("AT+GETPDFPWD:myERR;")));
    // A null string is accepted as input and is no error.
    EXPECT_FALSE(isErrorReply(QString()));
}

// Guards the name matching against a new command whose name is contained in, or contains, an
// existing one.
TEST(CommandNames, NoNameIsFoundInsideAnotherCommandsText) {
    // Every command, echoed by its name as the logger acknowledges it ("AT+SETMODE:OK;"), names
    // itself and no other.
    for (const Command command : kAllCommands) {
        // The name brings its own colon, so SETMODE gives "AT+SETMODE:OK;".
        const QString echo = QStringLiteral("AT+") + commandName(command) + QStringLiteral("OK;");
        SCOPED_TRACE(echo.toStdString());
        EXPECT_FALSE(namesOtherCommand(command, echo));
        EXPECT_EQ(judgeReply(command, echo), ReplyVerdict::Acknowledged);
        for (const Command other : kAllCommands) {
            // Compares names, not enumerators: commands that are echoed by the same name cannot be
            // told apart from the reply, so such a pair is left out.
            if (commandName(other) != commandName(command)) {
                // Prints the body of the other command, because the trace above shows the echo
                // alone.
                EXPECT_TRUE(namesOtherCommand(other, echo)) << commandBody(other).toStdString();
            }
        }
    }
}

} // namespace
