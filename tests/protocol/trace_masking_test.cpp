/*
 * Checks that the PDF password stays out of the trace on its three ways there: in the command
 * sent, in the reply received and in the value read from a reply. Texts of other commands must
 * come through unchanged.
 */
#include "protocol/trace_masking.h"
#include "tests/protocol/qstring_printing.h"

#include <gtest/gtest.h>

namespace {

// Chosen to be awkward: masking that stopped at the semicolon would show "etOK", and a plain
// search for OK would find an acknowledgement inside the password.
const QString password = QStringLiteral("s3cr;etOK");

TEST(TracedCommand, PasswordCommandLosesItsArgument) {
    SETTINGDATA record;
    record.pdfPassword = password;
    const QString sent = *recordCommandText(Command::SetPdfPassword, record);
    // Without this the test could pass on a command that had no password to hide.
    ASSERT_TRUE(sent.contains(password));
    EXPECT_EQ(tracedCommand(sent), QStringLiteral("AT+SETPDFPWD:"));
    // The name is matched in any case and is traced in capitals.
    EXPECT_EQ(tracedCommand(QStringLiteral("at+setpdfpwd:") + password),
              QStringLiteral("AT+SETPDFPWD:"));
}

TEST(TracedCommand, OtherCommandsUnchanged) {
    for (const QString& text :
         {QStringLiteral("AT+SETTIME:20240305140708TZ:800"), QStringLiteral("AT+GETPDFPWD:"),
          QStringLiteral("AT+SETHIGHTEMP:-55"), QStringLiteral("AT+DEVRESET:")}) {
        EXPECT_EQ(tracedCommand(text), text);
    }
}

TEST(TracedReply, PasswordRepliesAreMasked) {
    const QString reply = QStringLiteral("AT+GETPDFPWD:") + password + QStringLiteral(";");
    EXPECT_FALSE(tracedReply(Command::GetPdfPassword, reply).contains(QStringLiteral("s3cr")));
    EXPECT_EQ(tracedReply(Command::GetPdfPassword, reply), QStringLiteral("[hidden]"));
    // The read reply says nothing about "OK", even when the password holds those letters.
    EXPECT_FALSE(tracedReply(Command::GetPdfPassword, reply).contains(QStringLiteral("OK")));

    const QString echo = QStringLiteral("AT+SETPDFPWD:") + password + QStringLiteral(";OK");
    // The OK behind the password is the logger's own answer, so it survives the masking.
    EXPECT_EQ(tracedReply(Command::SetPdfPassword, echo), QStringLiteral("[hidden] OK"));
    // The letters OK inside the password acknowledge nothing, and the trace says so.
    EXPECT_EQ(tracedReply(Command::SetPdfPassword, QStringLiteral("AT+SETPDFPWD:") + password),
              QStringLiteral("[hidden]"));
    // An error is hidden too.
    EXPECT_EQ(tracedReply(Command::SetPdfPassword, QStringLiteral("AT+SETPDFPWD:ERR")),
              QStringLiteral("[hidden]"));
}

TEST(TracedReply, EmptyRepliesAndOtherCommandsUnchanged) {
    EXPECT_EQ(tracedReply(Command::GetPdfPassword, QString()), QString());
    EXPECT_EQ(tracedReply(Command::GetSn, QStringLiteral("AT+GETSN:QV0001;")),
              QStringLiteral("AT+GETSN:QV0001;"));
}

TEST(TracedValue, PasswordHiddenOthersUnchanged) {
    EXPECT_EQ(tracedValue(Command::GetPdfPassword, password), QStringLiteral("[hidden]"));
    // Even an empty value is shown as hidden, so the trace does not reveal that no password is
    // set.
    EXPECT_EQ(tracedValue(Command::GetPdfPassword, QString()), QStringLiteral("[hidden]"));
    EXPECT_EQ(tracedValue(Command::GetSn, QStringLiteral("QV0001")), QStringLiteral("QV0001"));
}

} // namespace
