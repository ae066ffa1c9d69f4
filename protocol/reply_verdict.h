#pragma once

#include "protocol/at_commands.h"

#include <QString>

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
// Errors. A reply reports an error when "ERR" or "ERROR", in any letter case, stands as a word
// at one of these places: at the start of the reply (after leading white space and an
// optional "AT+"), or right after a command name or one of the reply prefixes "UNIT:",
// "BootMode:", "BootTime:" (white space after the name is passed over). A word ends at the end
// of the reply or at a character that is neither a letter nor a digit, so "ERR", "ERROR",
// "AT+SETTIME:ERR;", "err", "ERROR:5" and "AT+ERROR;" report errors, while a value that merely
// holds the letters ("AT+GETSN:Gerry;", "AT+GETPDFPWD:Errol;", "ERR2") does not. A value that
// is exactly one of the two words (a password "err") cannot be told from an error report and
// counts as one.
enum class ReplyVerdict {
    Empty,        // nothing came
    Acknowledged, // holds "OK" (holdsOk) and names no other command
    Refused,      // reports an error and names no other command
    Unrelated,    // names another command (a late reply to an earlier one), or holds no "OK"
};

ReplyVerdict judgeReply(Command command, const QString& reply);

// Whether `reply` reports an error (see above), whichever command it names.
bool isErrorReply(const QString& reply);

// Whether `reply` names a command other than `command` (see above).
bool namesOtherCommand(Command command, const QString& reply);
