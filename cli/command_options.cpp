/*
 * Describes the options of the commands as data: the constructor fills in one CliOption per
 * member, and commandOptions() hands out one shared instance. An option carries a short text for
 * the help, a longer one for the manual, and facts such as the kind of its value and the options
 * it excludes. Nothing here looks at a command line. command_table.cpp puts these options into its
 * commands and uses the same objects to ask the parser what was given, so the names and exclusions
 * set here decide what its checks find.
 */
#include "cli/command_options.h"

// Names are given without dashes; an entry without a value name such as "SEL" is a plain switch.
// The facts are designated initializers and must keep the order value, excludes, manual. An
// exclusion is written on one side of the pair: `device` names "all" and `passwordFile` names
// "clear-pdf-password", and the checks in command_table.cpp start from that side. `device` and
// `auditDevice` are both spelled --device, so a command can take one of them but not both. The
// value kind does not check the value: that --count is at least 1 is tested in command_table.cpp.
CommandOptions::CommandOptions()
    : device({"device", "d"},
             "The logger: a list index, a device path or port name, or a device ID.", "SEL",
             {.value = ValueKind::Device,
              .excludes = {"all"},
              .manual = "picks the logger. <SEL> is the logger's index in the output of `list`, "
                        "its device path or port name (for example </dev/hidraw3> or "
                        "</dev/ttyACM0>), or its device ID. With a single logger attached, "
                        "`--device` may be left out. With several loggers and no `--device`, "
                        "`read` and `write` refuse, list the loggers and exit with status 6."}),
      output(
          {"output", "o"}, "Save the settings as a template file.", "FILE.ftpl",
          {.value = ValueKind::Template,
           .manual =
               "writes the settings to a template file instead, the PDF password protected as in "
               "the window's template files. The file is replaced whole, or left as it was when "
               "the save fails; a symbolic link to a regular file stays a link while the file it "
               "leads to is replaced. A folder, a named pipe, a device or a socket (directly or "
               "through a link), a link that leads nowhere, and an empty name are refused."}),
      showPassword({"show-password"}, "Show the PDF password.",
                   {.manual = "includes the PDF password in the printed settings."}),
      noPassword(
          {"no-password"},
          "Save the template without the PDF password; a write of it keeps the logger's own.",
          {.manual =
               "with `--output`: leaves the PDF password out of the template (an empty password "
               "and the line `pdfpasswordleftout = 1`, which earlier versions pass over), so that "
               "the template opens for any user on any computer; a write of it leaves each logger "
               "its own password unless `--pdf-password-file` gives one."}),
      passwordFile(
          {"pdf-password-file"},
          "Take the PDF password from the first line of FILE (\"-\": standard input, read without "
          "echo on a terminal) in place of the template's; it must not be empty or white space "
          "alone.",
          "FILE",
          {.value = ValueKind::PasswordFile,
           .excludes = {"clear-pdf-password"},
           .manual = "takes the PDF password from the first line of <FILE> (its line end left off; "
                     "`-` reads it from standard input, up to its first line end; on a terminal "
                     "after the prompt \"PDF password:\", without echo) in place of the "
                     "template's. The template's password is protected for the user and computer "
                     "that saved it, so a template prepared at one desk fails elsewhere (status 2, "
                     "with a message that says so) unless this option gives the password. It never "
                     "appears on the command line, in the trace or in the run log. An empty "
                     "password (an empty file, a first line that is empty, empty input), and one "
                     "of nothing but white space, is refused with status 2 and nothing is sent; so "
                     "is a <FILE> that is a folder, a named pipe or a device, at once (a password "
                     "from a pipe comes on standard input, with `--pdf-password-file -`). The "
                     "option may be given once."}),
      clearPassword(
          {"clear-pdf-password"},
          "Clear the logger's PDF password (without it, a template that carries no password leaves "
          "the logger's own).",
          {.manual =
               "clears the logger's PDF password: an empty one is sent, whatever the template "
               "holds. Without it no password is ever cleared: a template that carries none (saved "
               "with `read --no-password`, or with an empty password) leaves each logger the "
               "password it has, sent back to it as read. Not with `--pdf-password-file`."}),
      all({"all"}, "Write every attached logger.",
          {.manual =
               "writes to every attached logger at once, each over its own link on a thread of its "
               "own, so that the waits of one never hold up another. One line per logger as it "
               "finishes (PASS or FAIL, device ID, path, the failing step and its cause), then a "
               "summary. The exit status is 0 when every logger was written and verified; 130 when "
               "any was stopped by a second Ctrl-C; 2, 5 or 8 when every logger that failed failed "
               "alike with that status (bad input, cannot be opened, the audit trail not "
               "written); 3 in every other case."}),
      noVerify({"no-verify"}, "Do not read the settings back.",
               {.manual = "skips the read-back and comparison."}),
      log({"log"}, "Append one CSV row per logger to this file.", "RUNS.csv",
          {.value = ValueKind::RunLog,
           .manual =
               "the run log: CSV with a header (time in UTC, ISO 8601 with its offset; device ID; "
               "link; path; the template's absolute path and its SHA-256; every setting written; "
               "result; message; where the PDF password came from: `template`, `file`, `standard "
               "input`, `logger` (the logger kept its own) or `cleared`), one complete row per "
               "logger appended and flushed to the disk at once. The PDF password is never in it. "
               "Text that a spreadsheet would take for a formula (beginning with `=`, `+`, `-`, "
               "`@`, a tab or a carriage return) is written with a leading apostrophe; numbers "
               "stay numbers. It must be a regular file: a folder, a named pipe or a device is "
               "refused at once, and so is a file that starts with another header (a run log of an "
               "earlier version: start a new one). When a row cannot be written (a full disk, a "
               "write error), the station takes no new logger, finishes the loggers in progress, "
               "lists on standard error the loggers written but not logged (device ID and node) "
               "and exits with status 7. Required."}),
      noBom(
          {"log-no-bom"},
          "Start a new run log without the UTF-8 byte-order mark that spreadsheets on Windows need "
          "to show its text (Linux writes none).",
          {.manual = "starts a new run log without the UTF-8 byte-order mark that it gets on "
                     "Windows, where spreadsheets need it to show Cyrillic and Chinese text (Linux "
                     "writes none). A run log that is appended to keeps what it starts with."}),
      count({"count"}, "End after this many loggers.", "N",
            {.value = ValueKind::Number, .manual = "end after <N> loggers."}),
      yes({"yes", "y"}, "Go on without asking (the question needs a terminal).",
          {.manual = "goes on without asking."}),
      auditDevice({"device"}, "Only the records of this device ID.", "ID",
                  {.value = ValueKind::Device,
                   .manual = "only the records of the logger with device ID <ID> (a record of a "
                             "logger whose ID was never read names its node instead)."}),
      since({"since"}, "Only the records from this date or time on (ISO 8601).", "DATE",
            {.value = ValueKind::Text,
             .manual = "only the records from <DATE> on: an ISO 8601 date (`2026-03-01`, from the "
                       "start of that day) or date and time (`2026-03-01T08:15`, "
                       "`2026-03-01T08:15:00+01:00`); without an offset it is this computer's "
                       "local time."}),
      until({"until"}, "Only the records up to this date or time (ISO 8601).", "DATE",
            {.value = ValueKind::Text,
             .manual = "only the records up to <DATE>, read as for `--since`; a date alone "
                       "takes in the whole of that day."}),
      operatorName({"operator"}, "Only the records of this operator's account.", "NAME",
                   {.value = ValueKind::Text,
                    .manual = "only the records made under the operating system account "
                              "<NAME>."}),
      changed({"changed"},
              "Only the records that changed this setting of read --json (to VALUE, when given).",
              "KEY[=VALUE]",
              {.value = ValueKind::Text,
               .manual = "only the records that sent the setting <KEY> (a key of `read --json`: "
                         "`highTemperature`, `recordIntervalMinutes`, ...) with a value other "
                         "than the one read before; with `=`<VALUE>, only those that sent it "
                         "with that value: a number as a number (`8` is `8.0`), `true` or "
                         "`false`, a text in any letter case, a time zone by its text "
                         "(`UTC+1:00`)."}),
      csv({"csv"}, "Write the records to this CSV file.", "FILE",
          {.value = ValueKind::RunLog,
           .manual = "the file the records are written to: CSV as RFC 4180 has it, UTF-8 (with "
                     "a byte-order mark on Windows), one row per record under a header, text "
                     "that a spreadsheet would take for a formula with a leading apostrophe as "
                     "in the run log. A file that is there already is refused unless `--force` "
                     "is given; a read-only file is never replaced."}),
      force({"force"}, "Replace the CSV file when it is there already.",
            {.manual = "replaces the file of `--csv` when it is there already (never a "
                       "read-only one)."}) {}

// Returns the same object on each call, and it is const, so a reference to it may be kept, as
// command_table.cpp does for the whole run. A new option needs a member in the struct, an entry in
// the constructor in the same place in the order, and a place in the option list of each command
// that takes it; without the last, the command's help does not show it. An option that only some
// commands take should be asked for only in the checks and run functions of those commands.
const CommandOptions& commandOptions() {
    // Made on the first call and not at program start, because command_table.cpp calls this
    // function while its own namespace-scope variables are being initialized. The order of such
    // initialization between source files is not fixed, so a plain global object here could still
    // be unbuilt at that moment. As a static inside the function it is complete before the first
    // reference to it is returned, and the language makes sure that it is built once even when two
    // threads call at the same time.
    static const CommandOptions options;
    return options;
}
