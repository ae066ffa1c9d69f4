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
// Refusals. The words of kRefusalWords mean that the logger refused a command, in any letter
// case, as whole words: a word starts at the start of the reply or after a character that is
// neither a letter nor a digit, and ends at the end of the reply or at such a character
// ("ERR", "error:5", "AT+SETTIME:FAIL;" hold one; "ERR2", "Gerry", "FAILOVER" do not).
//
// A reply that carries a value (a device ID, a password: the replies of the read commands and
// of "GETMODE:") reports an error only where a refusal word stands at one of these places: at
// the start of the reply (after leading white space and an optional "AT+"), or right after a
// command name or one of the reply prefixes "UNIT:", "BootMode:", "BootTime:" (white space
// after the name is passed over), or anywhere when the reply also holds "OK" ("AT+GETMODE:OK
// ERROR;"). So a value that merely holds such a word further on ("AT+GETSN:QV ERR;") is a
// value; a value that is exactly a refusal word (a password "err") cannot be told from an
// error report and counts as one.
//
// A reply that only acknowledges (the set commands, the reset and the maintenance commands)
// reports an error when a refusal word stands anywhere in it: "OK ERROR", "FAILED" or
// "AT+SETTIME:OK INVALID" refuse, whatever "OK" it also holds.
enum class ReplyVerdict {
    Empty,        // nothing came
    Acknowledged, // holds "OK" (holdsOk), reports no error and names no other command
    Refused,      // reports an error and names no other command
    Unrelated,    // names another command (a late reply to an earlier one), or holds no "OK"
};

// The words by which a logger refuses a command.
inline constexpr std::array<QStringView, 5> kRefusalWords{u"ERROR", u"ERR", u"FAILED", u"FAIL",
                                                          u"INVALID"};

ReplyVerdict judgeReply(Command command, const QString& reply);

// Whether `reply` reports an error for `command` (see above): the rule of a reply that
// carries a value or of one that only acknowledges, as the command's reply is.
bool reportsRefusal(Command command, const QString& reply);

// Whether a refusal word stands at the start of `reply` or right after a command name or a
// reply prefix (the rule of a reply that carries a value), whichever command it names.
bool isErrorReply(const QString& reply);

// Whether a refusal word stands anywhere in `reply` as a whole word.
bool holdsRefusalWord(const QString& reply);

// The first command that `reply` names (see Names above), if any.
std::optional<Command> firstNamedCommand(const QString& reply);

// Whether `reply` names a command other than `command` (see above).
bool namesOtherCommand(Command command, const QString& reply);
