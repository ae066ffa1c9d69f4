#pragma once

#include "settings/settings_record.h"

#include <QString>
#include <optional>

class Trace;

// The rules that turn the texts of the form into values of the settings record. None of them
// touches a control; the window's input check applies them field by field.

// Accepted ranges of the two durations, in minutes.
inline constexpr int minRecordInterval = 1;
inline constexpr int maxRecordInterval = 720;
inline constexpr int minStartDelay = 0;
inline constexpr int maxStartDelay = 1440;

// Accepted range of a temperature limit, in tenths of a degree.
inline constexpr int minTemperatureTenths = -300;
inline constexpr int maxTemperatureTenths = 700;

// Rule text for a PDF text that GBK cannot encode. The string table has no row for it (its
// last four rows stay empty), so the text lives here.
inline constexpr const char* unusableCharactersText =
    "Parameter contains characters that cannot be used.";

// One or more of the ASCII digits 0 to 9 and nothing else: no blank, sign or point. Digits of
// other scripts (full-width and the like) do not count.
bool isAsciiDigits(const QString& text);

// The value of a duration text when it is all digits and lies within lowest..highest.
std::optional<int> minutesInRange(const QString& text, int lowest, int highest);

// Bytes of `text` encoded in GBK (1 for ASCII, 2 for a Chinese character), or no value when
// GBK cannot encode some character of it (an unpaired surrogate included).
std::optional<qsizetype> gbkByteLength(const QString& text);
bool isGbkEncodable(const QString& text);

bool containsDoublePound(const QString& text);

// The PDF company name, URL, title and shipment ID: no "##", then at most `maxGbkBytes`
// bytes in GBK. A text that GBK cannot encode has no length and does not pass.
enum class PdfTextVerdict { Valid, DoublePound, Unencodable, TooLong };
PdfTextVerdict checkPdfText(const QString& text, int maxGbkBytes);

// Whether every character of a password is one the logger can keep and give back unchanged:
// printable ASCII (space to "~") other than ";". A ";" would be lost on the way back (a read
// removes every ";" from the reply), control characters (tab, escape, delete, line breaks,
// NUL) would be cut or break the command that carries the password.
bool holdsOnlyPasswordCharacters(const QString& text);

// The PDF password: no "##", then only password characters (BadCharacter otherwise: "Input
// password character error"), then not spaces alone (an empty password clears the logger's, a
// password of spaces would lock its report with a password nobody sees), then at most
// LEN_PASSWORD characters.
enum class PasswordVerdict { Valid, DoublePound, BadCharacter, OnlySpaces, TooLong };
PasswordVerdict checkPassword(const QString& text);

// The PDF title colour as stored: the text upper-cased.
QString upperCasedColour(const QString& text);
// A colour (already upper-cased) has exactly six characters, each 0 to 9 or A to F.
enum class ColourVerdict { Valid, WrongLength, WrongCharacter };
ColourVerdict checkTitleColour(const QString& upperCased);

// Reading a temperature text as tenths of a degree: an optional leading "-", one or more
// digits, and optionally a point followed by exactly one digit; -30.0 to 70.0.
enum class TemperatureFault {
    None,
    Empty,
    BadIntegerPart,
    DecimalPartTooLong,
    ConversionFailure,
    OutOfRange
};
struct TenthsReading {
    TemperatureFault fault = TemperatureFault::None;
    // sign × (integer part × 10 + decimal digit), once the text got that far.
    std::optional<long long> value;
};
TenthsReading readTenths(const QString& text);

// The temperature parser of the form: tenths of a degree, or no value. Writes the text, the
// value and the reason of a rejection to the trace; `warn` tells whether the user must be
// told about the rejection (every rejection but an empty text, with TEMP_ERROR).
struct TemperatureEntry {
    std::optional<int> tenths;
    bool warn = false;
};
TemperatureEntry readTemperatureEntry(const QString& text, Trace& trace);

// The ordering of the alarm limits, tested on the record once the limits are stored; only
// when `h1enable` is 1. Equal limits fail; a humidity limit that does not read as a whole
// number fails too, since it cannot be compared.
enum class AlarmOrderVerdict { Valid, TemperatureOrder, HumidityOrder };
AlarmOrderVerdict checkAlarmOrder(const SETTINGDATA& data);
