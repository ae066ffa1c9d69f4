#pragma once

#include "protocol/at_commands.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// What one reply says about the command it was taken for.
//
// Names. A reply names a command when that command's name (commandName: the body up to its
// last ":", so "SETMODE:" for "SETMODE:2") stands in it, letter case aside. Names are found
// left to right, at each place the longest name that starts there, without overlaps, so
// "SETTIME:" is not found inside "SETDSTARTTIME:" and "DEVRESET:" never stands for
// "DEVRESTORE:". The first place where the command's own name stands ends the search: what
// follows it is the reply's value (a device ID, a password) and is never read as a name.
// A reply names another command when some other name stands before that place (or anywhere,
// when the own name is missing).
//
// Words. A reply's words are its longest runs of letters and digits (reply_words.h); what
// stands between them only separates them, so "OK?NG" holds the words OK and NG.
//
// Acknowledgement. A reply holds "OK" (holdsOk in reply_values.h) when the two capital letters
// stand as a word of their own ("AT+SETTIME:OK;", "OK", "SETTIME:OK\r\n") and the word before
// them is no negation ("NOT OK", "no OK"). "LOOKUP", "NOK", "OKAY" and "ok" hold no "OK".
//
// Refusals. A word refuses a command, in any letter case, when it is one of kRefusalWords, when
// it begins with one of kRefusalStems ("ERRNO", "ERR5", "FAILS"), or when it is a negation that
// an "OK" follows as the next word ("NOT OK", "not_ok"). "ERRAND" and "FAILOVER" therefore
// refuse; "Gerry" and "NGO" do not.
//
// A reply that carries a value (a device ID, a password: the replies of the read commands and
// of "GETMODE:") reports an error only where a refusal stands at one of these places: at the
// start of the reply (after leading white space and an optional "AT+"), or right after a
// command name or one of the reply prefixes "UNIT:", "BootMode:", "BootTime:" (white space
// after the name is passed over), or anywhere when the reply also holds "OK" ("AT+GETMODE:OK
// ERROR;"). Right after a name or a prefix, where the value stands, only the words of
// kRefusalWords and a negated OK refuse, not a mere stem: a password "Errol" or "ERR2" is a
// value. So a value that merely holds a refusal word further on ("AT+GETSN:QV ERR;") is a
// value; a value that is exactly a refusal word (a password "err", a device ID "NG") cannot be
// told from an error report and counts as one.
//
// A reply that only acknowledges (the set commands, the reset and the maintenance commands)
// reports an error when a refusal stands anywhere in it: "OK ERROR", "FAILED", "OK?NG" or
// "AT+SETTIME:OK INVALID" refuse, whatever "OK" it also holds.
enum class ReplyVerdict {
    Empty,        // nothing came
    Acknowledged, // holds "OK" (holdsOk), reports no error and names no other command
    Refused,      // reports an error and names no other command
    Unrelated,    // names another command (a late reply to an earlier one), or holds no "OK"
};

// The words by which a logger or a modem refuses a command.
inline constexpr std::array<QStringView, 14> kRefusalWords{
    u"ERROR", u"ERR", u"FAILED", u"FAIL",     u"FAILURE", u"INVALID", u"NG",
    u"NOK",   u"NAK", u"NACK",   u"REJECTED", u"DENIED",  u"BUSY",    u"TIMEOUT"};
// Every word that begins with one of these refuses as well, outside a value ("ERRNO", "FAILS").
inline constexpr std::array<QStringView, 2> kRefusalStems{u"ERR", u"FAIL"};
// The words that turn an "OK" right after them into a refusal ("NOT OK").
inline constexpr std::array<QStringView, 2> kNegations{u"NOT", u"NO"};

// Whether `word` is one of kNegations, in any letter case.
bool isNegation(QStringView word);

ReplyVerdict judgeReply(Command command, const QString& reply);

// Whether `reply` reports an error for `command` (see above): the rule of a reply that
// carries a value or of one that only acknowledges, as the command's reply is.
bool reportsRefusal(Command command, const QString& reply);

// Whether a refusal stands at the start of `reply` or right after a command name or a reply
// prefix (the rule of a reply that carries a value), whichever command it names.
bool isErrorReply(const QString& reply);

// Whether a refusal (see Refusals above) stands anywhere in `reply`.
bool holdsRefusalWord(const QString& reply);

// The first command that `reply` names (see Names above), if any.
std::optional<Command> firstNamedCommand(const QString& reply);

// Whether `reply` names a command other than `command` (see above).
bool namesOtherCommand(Command command, const QString& reply);
