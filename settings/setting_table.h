#pragma once

#include "settings/command_forms.h"
#include "settings/input_field.h"
#include "settings/input_rules.h"
#include "settings/settings_record.h"
#include "settings/time_zone_table.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// The logger settings the tool reads and writes, one row each: the one place that says what a
// setting is. The read and write sequences take their steps from here (in the table's order,
// which is the order of both), as do the command set, the read-back comparison, the command
// line's table and JSON, the run log, the templates and the window.
//
// A new setting that the logger reports is its field in SETTINGDATA (settings_record.h), its
// name below and its row in kSettingTable. Its two commands then exist (readCommandOf and
// writeCommandOf), the simulator answers them (keeping the value as text), the window makes it
// an entry (SettingControl::Kind::EntryFromRow) with the label and range message the row
// gives, and a template key that older templates lack is `mayBeMissing`. What remains is the
// translations of its texts, its key in docs/json.md, and tests/settings/setting_table_test.cpp,
// which walks every row through all of these.
//
// The fields that templates and the window hold and the logger does not report are rows of
// their own kind, without any exchange with a logger (template_only_rows.h); form_rows.h puts
// both kinds in the form's and the templates' order. A placed control's row says how the form
// shows its field and reads it back (SettingControl::Shows).
enum class LoggerSetting {
    TemperatureUnit,
    RecordInterval,
    StartDelay,
    Clock, // the logger's clock and its zone (`timezone`)
    HighTemperature,
    LowTemperature,
    HighHumidity,
    LowHumidity,
    StopButton,
    StartMode,
    StartTime,
    PdfPassword,
};

// Which loggers a setting goes to besides its links.
enum class SettingCondition {
    Always,
    HumidityModel, // only the humidity model ("QV") has it
    TimedStart,    // only with a timed start (start mode 1)
};

// What a read makes of the setting's reply value.
enum class ReadValue {
    WholeNumber, // a whole number, kept as it is
    Minutes,     // seconds, kept as whole minutes
    Clock,       // the logger's clock and zone code: the zone's index is kept
    StartTime,   // a start time, kept as the Start Time entry shows it
    Text,        // the text, kept as it is
};

// What a reply value that should be a whole number and is not one does to the read.
enum class NotANumber {
    FailsTheRead,
    KeepsTheField,
    KeepsTheFieldOverHid, // over serial it fails the read
};

// How the read looks again over HID after an empty reply.
enum class HidRetry {
    AfterWait, // kHidReadRetryWait later
    AtOnce,
};

// Where the write command's argument comes from.
enum class WriteArgument {
    RecordValue,   // the field as text
    RecordSeconds, // the field, kept in minutes, as seconds
    ClockString,   // a clock string built as the command goes out
    TimedStart,    // the start time with the zone of a clock string built as it goes out
};

// What the write waits for after the command.
enum class WriteAnswer {
    TracedOnly,             // looked at once; only a refusal fails the write
    Acknowledged,           // must be acknowledged with "OK"
    AcknowledgedOverSerial, // over serial must be acknowledged, over HID is only traced
};

// How the logger is asked for the setting and told it, and over which links.
struct SettingExchange {
    QStringView readBody; // the text after "AT+"
    ReplyKey reply;
    ReadValue readValue;
    NotANumber ifNotANumber;
    HidRetry hidRetry;
    QStringView writeBody;
    WriteArgument argument;
    WriteAnswer answer;
    bool readOverSerial;
    bool writtenOverSerial;
    SettingCondition condition;
};

// How the tool writes a value in words (the command line's table, messages, the run log).
enum class ShownAs {
    Text,    // as it is
    Choice,  // 0 and 1 as `choices`; any other value as it is
    Zone,    // the zone list's entry as "UTC+8:00"
    Degrees, // tenths of a degree as degrees with one decimal
};

// How read's JSON gives the value.
enum class JsonAs {
    Number,     // a whole number as a number, anything else as its text
    Tenths,     // tenths of a degree as a number of degrees
    Zone,       // {"offsetMinutes", "text"}, or null
    Flag,       // true for 1, false otherwise
    Shown,      // the text ShownAs gives
    LoggerTime, // a start time in ISO 8601 with the zone's offset
};

// How the setting stands in a template; `key` empty for a setting that templates do not hold.
// A key that templates saved by earlier versions lack is `mayBeMissing`: such a template
// loads, and the record it is applied to keeps its own value of the setting. A template's
// keys go in rising `rank`, each in its section.
struct TemplatePlace {
    enum class Taken {
        WholeNumber,
        Text,
        Protected,
        // An alarm rule's violation time in seconds: the field is the rule's hour, and the key
        // holds its minute and second too.
        Delay,
        // The minute or second of a violation time, held by the key of its rule's hour.
        DelayPart,
    };
    QStringView section;
    QStringView key;
    Taken taken = Taken::Text;
    bool mayBeMissing = false;
    int rank = 0;
};

// What the input check asks of a setting typed as a whole number: the range it lies in.
struct InputRange {
    int lowest = 0;
    int highest = 0;
    const char* errorTag = nullptr; // the box's text when the value is out of range
    // The English text of a tag that the string table does not hold, marked for translation
    // in its context (as SettingControl::labelEnglish).
    const char* errorEnglish = nullptr;
};

// The control that shows the setting in the window (its object name; the first of a pair of
// radio buttons) and the tag of its label in the string table. A placed control is one the
// window builds by hand; for an entry made from the row the window makes a text entry of that
// name among the settings without a placed control, and reads, checks and reloads it as the
// row says.
//
// A placed control says how the form shows its field and reads it back (`shows`), where it
// stands in the form's reload (`formRank`, rising), the input check's field whose rejection
// moves the focus to it, and the field's name in the template check's messages.
struct SettingControl {
    enum class Kind { Placed, EntryFromRow };
    enum class Shows {
        Nothing,          // the form does not show the field through this row
        Text,             // an entry, the value as its text
        Tenths,           // an entry in degrees with one decimal, the value in tenths of a degree
        WholeNumber,      // an entry, the value a whole number
        Position,         // a drop-down, the value its position (-1: no entry)
        OptionalPosition, // a drop-down as Position; a field without a value leaves it as it is
        Flag,             // a check box, the value its flag kept in `variable`
        RuleFlag,         // an alarm rule's flag kept in `variable`; a rule's check box switched on
                          // becomes editable
        RadioPair,        // two radio buttons, the value 0 or 1 kept in `variable`; any other value
                          // shows the template error box
        StartMode,        // the start mode pair (`variable`) and the start time entry it governs
    };
    QStringView objectName{};
    const char* labelTag = nullptr;
    Kind kind = Kind::Placed;
    // The English label of a tag that the string table does not hold, marked for translation
    // in its context: QT_TRANSLATE_NOOP("LangData", "Buzzer").
    const char* labelEnglish = nullptr;
    Shows shows = Shows::Nothing;
    QStringView variable{};
    int formRank = 0;
    std::optional<InputField> focusFor{};
    QStringView fieldName{};
    qsizetype (*listSize)() = nullptr; // Position, OptionalPosition: the entries of the list
};

// How the setting shows on the command line, in JSON and in the run log.
struct SettingOutput {
    QStringView label;                  // in the command line's table
    int lineRank;                       // the table's lines go in rising rank
    ShownAs shown;                      // in the table, messages and the run log
    std::array<QStringView, 2> choices; // ShownAs::Choice: the words for 0 and 1
    QStringView jsonKey;                // in read's JSON
    JsonAs json;
    QStringView logColumn; // empty: the run log has no column for it
    bool logNumber;        // a column of numbers, left as numbers for a spreadsheet
    int logRank;           // the run log's setting columns go in rising rank
    bool secret;           // shown only when asked for, never logged
};

struct SettingRow {
    LoggerSetting setting;
    QStringView key;  // in messages and the command line's table
    QStringView name; // in words
    FieldValue SETTINGDATA::*field;
    SettingExchange exchange;
    TemplatePlace templatePlace;
    SettingControl control;
    InputRange range; // a setting typed as a whole number in a range; errorTag null otherwise
    SettingOutput output;
};

// The three sections of a template.
namespace template_section {
inline constexpr QStringView setting = u"Setting";
inline constexpr QStringView pdf = u"PDF";
inline constexpr QStringView para = u"PARA";
} // namespace template_section

namespace setting_rows {
inline constexpr TemplatePlace notInTemplates{};
inline constexpr InputRange noRange{};
inline constexpr std::array<QStringView, 2> noChoices{};
} // namespace setting_rows

inline constexpr std::array kSettingTable = [] {
    using namespace setting_rows;
    using S = SETTINGDATA;
    using Taken = TemplatePlace::Taken;
    using Shows = SettingControl::Shows;
    namespace section = template_section;
    return std::array{
        SettingRow{
            LoggerSetting::TemperatureUnit,
            u"temperatureUnit",
            u"temperature unit",
            &S::tempStyle,
            {u"GETMULTID:UNIT:", withoutPrefix(u"UNIT:"), ReadValue::WholeNumber,
             NotANumber::KeepsTheField, HidRetry::AfterWait, u"SETMULTID:UNIT:",
             WriteArgument::RecordValue, WriteAnswer::TracedOnly, false, false,
             SettingCondition::Always},
            {section::setting, u"tempstyle", Taken::WholeNumber, false, 10},
            {.objectName = u"R1",
             .labelTag = "TEMPERATURE",
             .shows = Shows::RadioPair,
             .variable = u"temperatureStyle",
             .formRank = 10,
             .fieldName = u"tempStyle"},
            noRange,
            {u"Temperature unit",
             20,
             ShownAs::Choice,
             {u"C", u"F"},
             u"temperatureUnit",
             JsonAs::Shown,
             u"temperature_unit",
             false,
             10,
             false},
        },
        SettingRow{
            LoggerSetting::RecordInterval,
            u"recordIntervalMinutes",
            u"recording interval",
            &S::recordInterval,
            {u"GETTEMPPERIOD:", afterBody, ReadValue::Minutes, NotANumber::KeepsTheFieldOverHid,
             HidRetry::AfterWait, u"SETTEMPPERIOD:", WriteArgument::RecordSeconds,
             WriteAnswer::TracedOnly, true, true, SettingCondition::Always},
            {section::setting, u"recordInterval", Taken::Text, false, 30},
            {.objectName = u"recIntervalEntry",
             .labelTag = "REC_INTERVAL",
             .shows = Shows::Text,
             .formRank = 30,
             .focusFor = InputField::RecordInterval,
             .fieldName = u"recordInterval"},
            {minRecordInterval, maxRecordInterval, "RECORD_INTERVAL_ERROR"},
            {u"Recording interval (min)", 30, ShownAs::Text, noChoices, u"recordIntervalMinutes",
             JsonAs::Number, u"record_interval_min", true, 20, false},
        },
        SettingRow{
            LoggerSetting::StartDelay,
            u"startDelayMinutes",
            u"start delay",
            &S::startDelay,
            {u"GETDSTARTTIME:", afterBody, ReadValue::Minutes, NotANumber::FailsTheRead,
             HidRetry::AfterWait, u"SETDSTARTTIME:", WriteArgument::RecordSeconds,
             WriteAnswer::TracedOnly, true, true, SettingCondition::Always},
            {section::setting, u"startDelay", Taken::Text, false, 40},
            {.objectName = u"startDelayEntry",
             .labelTag = "START_DELAY",
             .shows = Shows::Text,
             .formRank = 40,
             .focusFor = InputField::StartDelay,
             .fieldName = u"startDelay"},
            {minStartDelay, maxStartDelay, "START_DELAY_ERROR"},
            {u"Start delay (min)", 40, ShownAs::Text, noChoices, u"startDelayMinutes",
             JsonAs::Number, u"start_delay_min", true, 30, false},
        },
        SettingRow{
            LoggerSetting::Clock,
            u"timeZone",
            u"time zone",
            &S::timezone,
            {u"GETTIME:", wholeClock, ReadValue::Clock, NotANumber::FailsTheRead,
             HidRetry::AfterWait, u"SETTIME:", WriteArgument::ClockString,
             WriteAnswer::Acknowledged, true, true, SettingCondition::Always},
            {section::setting, u"timezone", Taken::Text, false, 50},
            {.objectName = u"timezoneDrop",
             .labelTag = "TIME_ZONE",
             .shows = Shows::OptionalPosition,
             .formRank = 50,
             .fieldName = u"timezone",
             .listSize = [] { return tzShowValue().size(); }},
            noRange,
            {u"Time zone", 10, ShownAs::Zone, noChoices, u"timeZone", JsonAs::Zone, u"time_zone",
             false, 40, false},
        },
        SettingRow{
            LoggerSetting::HighTemperature,
            u"highTemperature",
            u"high temperature",
            &S::h1temp,
            {u"GETHIGHTEMP:", afterLinkKey, ReadValue::WholeNumber, NotANumber::FailsTheRead,
             HidRetry::AfterWait, u"SETHIGHTEMP:", WriteArgument::RecordValue,
             WriteAnswer::TracedOnly, true, true, SettingCondition::Always},
            {section::para, u"h1temp", Taken::Text, false, 212},
            {.objectName = u"h1Entry",
             .labelTag = "HIGHER",
             .shows = Shows::Tenths,
             .formRank = 212,
             .focusFor = InputField::H1Temp,
             .fieldName = u"h1temp"},
            noRange,
            {u"High temperature", 80, ShownAs::Degrees, noChoices, u"highTemperature",
             JsonAs::Tenths, u"high_temperature", true, 80, false},
        },
        SettingRow{
            LoggerSetting::LowTemperature,
            u"lowTemperature",
            u"low temperature",
            &S::l1temp,
            {u"GETLOWTEMP:", afterLinkKey, ReadValue::WholeNumber, NotANumber::FailsTheRead,
             HidRetry::AfterWait, u"SETLOWTEMP:", WriteArgument::RecordValue,
             WriteAnswer::TracedOnly, true, true, SettingCondition::Always},
            {section::para, u"l1temp", Taken::Text, false, 222},
            {.objectName = u"l1Entry",
             .labelTag = "LOWER",
             .shows = Shows::Tenths,
             .formRank = 222,
             .focusFor = InputField::L1Temp,
             .fieldName = u"l1temp"},
            noRange,
            {u"Low temperature", 90, ShownAs::Degrees, noChoices, u"lowTemperature", JsonAs::Tenths,
             u"low_temperature", true, 90, false},
        },
        SettingRow{
            LoggerSetting::HighHumidity,
            u"highHumidity",
            u"high humidity",
            &S::h1humi,
            {u"GETHIGHHUMI:", afterLinkKey, ReadValue::WholeNumber, NotANumber::FailsTheRead,
             HidRetry::AfterWait, u"SETHIGHHUMI:", WriteArgument::RecordValue,
             WriteAnswer::TracedOnly, false, false, SettingCondition::HumidityModel},
            {section::para, u"h1humi", Taken::Text, false, 213},
            {.objectName = u"h1HumiEntry",
             .labelTag = "THRESHOLD_HUMI",
             .shows = Shows::WholeNumber,
             .formRank = 213,
             .fieldName = u"h1humi"},
            noRange,
            {u"High humidity (%)", 100, ShownAs::Text, noChoices, u"highHumidityPercent",
             JsonAs::Number, u"high_humidity", true, 100, false},
        },
        SettingRow{
            LoggerSetting::LowHumidity,
            u"lowHumidity",
            u"low humidity",
            &S::l1humi,
            {u"GETLOWHUMI:", afterLinkKey, ReadValue::WholeNumber, NotANumber::FailsTheRead,
             HidRetry::AfterWait, u"SETLOWHUMI:", WriteArgument::RecordValue,
             WriteAnswer::TracedOnly, false, false, SettingCondition::HumidityModel},
            {section::para, u"l1humi", Taken::Text, false, 223},
            {.objectName = u"l1HumiEntry",
             .labelTag = "THRESHOLD_HUMI",
             .shows = Shows::WholeNumber,
             .formRank = 223,
             .fieldName = u"l1humi"},
            noRange,
            {u"Low humidity (%)", 110, ShownAs::Text, noChoices, u"lowHumidityPercent",
             JsonAs::Number, u"low_humidity", true, 110, false},
        },
        SettingRow{
            LoggerSetting::StopButton,
            u"stopButton",
            u"stop button",
            &S::setKeyStopEnable,
            {u"KEYSTOPENABLEGET:", afterLinkKey, ReadValue::WholeNumber, NotANumber::FailsTheRead,
             HidRetry::AfterWait, u"KEYSTOPENABLESET:", WriteArgument::RecordValue,
             WriteAnswer::TracedOnly, false, true, SettingCondition::Always},
            notInTemplates,
            {.objectName = u"StopEnableCheckbutton",
             .labelTag = "ENABLE_STOP_BUTTON",
             .shows = Shows::Flag,
             .variable = u"chbtKeyStopEnable",
             .formRank = 60,
             .fieldName = u"setKeyStopEnable"},
            noRange,
            {u"Stop button",
             50,
             ShownAs::Choice,
             {u"disabled", u"enabled"},
             u"stopButton",
             JsonAs::Flag,
             u"stop_button",
             false,
             50,
             false},
        },
        SettingRow{
            LoggerSetting::StartMode,
            u"startMode",
            u"start mode",
            &S::startMode,
            {u"GETMULTID:BootMode:", withoutPrefix(u"BootMode:"), ReadValue::WholeNumber,
             NotANumber::KeepsTheField, HidRetry::AfterWait, u"SETMULTID:BootMode:",
             WriteArgument::RecordValue, WriteAnswer::TracedOnly, false, false,
             SettingCondition::Always},
            {section::setting, u"startmode", Taken::WholeNumber, false, 20},
            {.objectName = u"startManualMode",
             .labelTag = "START_MODE",
             .shows = Shows::StartMode,
             .variable = u"startMode",
             .formRank = 20,
             .fieldName = u"startMode"},
            noRange,
            {u"Start mode",
             60,
             ShownAs::Choice,
             {u"manual", u"timed"},
             u"startMode",
             JsonAs::Shown,
             u"start_mode",
             false,
             60,
             false},
        },
        SettingRow{
            LoggerSetting::StartTime,
            u"startTime",
            u"start time",
            &S::startTime,
            {u"GETMULTID:BootTime:", withoutPrefix(u"BootTime:"), ReadValue::StartTime,
             NotANumber::FailsTheRead, HidRetry::AfterWait, u"SETMULTID:BootTime:",
             WriteArgument::TimedStart, WriteAnswer::Acknowledged, false, false,
             SettingCondition::TimedStart},
            notInTemplates,
            // Shown and read by the start mode's row, which governs it.
            {.objectName = u"startTimeEntry", .labelTag = "START_TIME", .fieldName = u"startTime"},
            noRange,
            {u"Start time", 70, ShownAs::Text, noChoices, u"startTime", JsonAs::LoggerTime,
             u"start_time", false, 70, false},
        },
        SettingRow{
            LoggerSetting::PdfPassword,
            u"pdfPassword",
            u"PDF password",
            &S::pdfPassword,
            {u"GETPDFPWD:", afterLinkKey, ReadValue::Text, NotANumber::FailsTheRead,
             HidRetry::AtOnce, u"SETPDFPWD:", WriteArgument::RecordValue,
             WriteAnswer::AcknowledgedOverSerial, true, true, SettingCondition::Always},
            {section::pdf, u"pdfPassword", Taken::Protected, false, 180},
            {.objectName = u"pdfPasswordEntry",
             .labelTag = "PDF_PASSWORD",
             .shows = Shows::Text,
             .formRank = 120,
             .focusFor = InputField::PdfPassword,
             .fieldName = u"pdfPassword"},
            noRange,
            {u"PDF password",
             120,
             ShownAs::Text,
             noChoices,
             u"pdfPassword",
             JsonAs::Shown,
             {},
             false,
             0,
             true},
        },
    };
}();

static_assert(
    [] {
        for (std::size_t index = 0; index < kSettingTable.size(); ++index) {
            if (static_cast<std::size_t>(kSettingTable[index].setting) != index) {
                return false;
            }
        }
        return true;
    }(),
    "kSettingTable must hold one row per setting, in the order of LoggerSetting");

constexpr const SettingRow& settingRow(LoggerSetting setting) {
    return kSettingTable[static_cast<std::size_t>(setting)];
}

// The label of the row's control as the window shows it: its tag's text, or its own English
// text, translated, for a tag the string table does not hold.
QString settingLabel(const SettingRow& row);

// The text of the box for a value outside the row's range, as settingLabel finds it.
QString rangeMessage(const SettingRow& row);

// The value of the row's setting in `record` as the tool writes it in words.
QString settingText(const SettingRow& row, const SETTINGDATA& record);

// The rows whose window control is an entry made from the row.
std::vector<const SettingRow*> rowsWithEntries();

// The rows in the order of the command line's table, and of the run log's setting columns
// (the rows with a column only).
std::vector<const SettingRow*> rowsByLine();
std::vector<const SettingRow*> rowsByLogColumn();
