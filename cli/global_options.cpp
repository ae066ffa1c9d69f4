/*
 * Defines the options that every command shares and prepares the raw arguments for the parser. The
 * constructor gives each option its names, its texts and the facts that other code reads, such as
 * the kind of value that the fish completion turns into flags. withSimulateValue has to run before
 * parsing, because --simulate is defined with a value while users may leave it out; afterwards
 * each one carries its count in the same argument. The two must agree: the manual text of
 * --simulate describes the very rewriting done at the end.
 */
#include "cli/global_options.h"

#include "sim/paced_simulation.h"
#include "ui_text/tool_version.h"

#include <QRegularExpression>

namespace {

// True for one or more digits and nothing else: "3" and "007" pass, while the empty text, "-1" and
// "3a" do not. The size is not looked at, so "0" or a count above the maximum passes here too. The
// device function in the fish script tests the next word with the same pattern; change both
// together, or completion would ask different simulated loggers than the command does.
bool isBareNumber(const QString& argument) {
    // Static, so the pattern is compiled on the first call only.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(argument).hasMatch();
}

} // namespace

// Each option takes its names, its short help, the name of its value if it has one, and its facts.
// A new option needs a field, an initialiser here in the order of the fields, and a place in
// all(), which lists the fields by hand and from which the fish completion takes the global
// options. Within the facts the manual text comes last, as designated initialisers must follow the
// order of declaration. The manual texts mark literals and placeholders, which the short ones do
// not. The maximum count and the version are filled in from their constants, so these texts cannot
// fall behind them.
GlobalOptions::GlobalOptions()
    : simulate({"simulate"},
               "Talk to N simulated loggers (SIM0001, ...) instead of USB: --simulate=N or "
               "--simulate N; --simulate alone means one.",
               "N",
               {.value = ValueKind::OptionalCount,
                .manual = QStringLiteral(
                              "work against <N> simulated loggers instead of real ones (1 when "
                              "<N> is left out; at most %1). Their device IDs are `SIM0001`, "
                              "`SIM0002`, and so on. Useful to try the commands and in scripts' "
                              "tests. A bare number after `--simulate` is its count: "
                              "`--simulate 3` is `--simulate=3`.")
                              .arg(PacedSimulation::kMaxLoggers)}),
      json({"json"}, "Print results as JSON.",
           {.manual = "print results as JSON instead of text: one object with `jsonVersion`, "
                      "`ok` and `command` (an array from `list`, one object per line from "
                      "`provision`), also when the command fails, with the error's kind, exit "
                      "status and message; times in ISO 8601 with the logger's UTC offset. The "
                      "keys of every command are described in "
                      "</usr/share/doc/kelvane-config-tool/json.md>."}),
      verbose({"v", "verbose"}, "Print the trace of every command and reply on standard error.",
              {.manual = "print the trace of every command sent to a logger and every reply on "
                         "standard error. The PDF password is never shown in it."}),
      progress({"progress"}, "Print progress on standard error even when it is not a terminal.",
               {.manual = "print progress on standard error even when it is not a terminal "
                          "(progress is shown on a terminal only, and never with `--json`). "
                          "`write --all` and `provision` print one line for each command sent "
                          "to each logger, the logger by its node until its device ID is read "
                          "(\"SIM0003: writing 5 of 9\")."}),
      arriveEvery({"arrive-every"},
                  "With --simulate: plug the simulated loggers in one by one, this many seconds "
                  "apart.",
                  "SECONDS",
                  {.value = ValueKind::Number,
                   .manual = "with `--simulate`: plug the simulated loggers in one after "
                             "another, this many seconds apart (the first at once), to try "
                             "`provision` without hardware."}),
      auditDb({"audit-db"},
              "The audit trail's store: an SQLite file, or postgresql://USER@HOST/DATABASE "
              "(without a password); before KELVANE_AUDIT_DB and the settings file.",
              "URL",
              {.value = ValueKind::AuditStore,
               .manual = "the audit trail's store: the path of an SQLite file (or "
                         "<sqlite:///path>), or a PostgreSQL database as "
                         "<postgresql://user@host[:port]/database> (`?host=` names the folder of a "
                         "Unix socket). It comes before the environment's `KELVANE_AUDIT_DB`, "
                         "which comes before the settings file's `audit/database` (see FILES); "
                         "without any of them the store is "
                         "<~/.local/share/kelvane-config-tool/audit.sqlite>. A URL with a "
                         "password is refused with status 1, for every user of the computer can "
                         "read a command line: the password goes in <~/.pgpass> (mode 0600) or "
                         "the file `PGPASSFILE` names, as libpq reads them, or in a file given "
                         "with `--audit-db-password-file`. `KELVANE_AUDIT_DB` and the settings "
                         "file may hold a password in the URL; it is used to connect and never "
                         "shown, in messages, the trace or JSON."}),
      auditDbPasswordFile(
          {"audit-db-password-file"},
          "Take the PostgreSQL audit store's password from the first line of FILE (\"-\": "
          "standard input, read without echo on a terminal).",
          "FILE",
          {.value = ValueKind::PasswordFile,
           .manual = "takes the password of the PostgreSQL audit store from the first line of "
                     "<FILE> (its line end left off; `-` reads it from standard input, up to its "
                     "first line end; on a terminal after the prompt \"Audit store password:\", "
                     "without echo), in place of one that `KELVANE_AUDIT_DB` or the settings file "
                     "gives. It never appears on the command line, in messages, the trace or "
                     "JSON. An empty password, and a <FILE> that is a folder, a named pipe or a "
                     "device (refused at once), end the command with status 8 before it sends "
                     "anything; with an SQLite store the option is refused with status 1, and "
                     "so is `-` when `--pdf-password-file -` reads standard input too."}),
      reason({"reason"},
             "The reason for a change to a logger, kept in its audit record; required where the "
             "settings file sets audit/requireReason.",
             "TEXT",
             {.manual = "the reason for a change to a logger (`write`, `provision`, `restore`, "
                        "`mode2`, `regenerate-pdf`), kept in its audit record. Where the "
                        "settings file sets `audit/requireReason=true` these commands need it: "
                        "without it they send nothing and exit with status 1."}),
      help({"h", "help"}, "Print this help; after a command, that command's help.",
           {.alone = true,
            .manual = "print the commands, the global options and the exit codes; after a "
                      "command, that command's help."}),
      helpAll(
          {"help-all"}, "Print the help of every command.",
          {.alone = true, .manual = "print the general help followed by every command's help."}),
      version({"V", "version"}, "Print the tool's version.",
              {.alone = true,
               .manual = QStringLiteral(
                             "print the tool's version (\"kelvane-cli %1\") and do nothing else.")
                             .arg(toolVersion())}) {}

// Goes through the arguments once and keeps their order. The list "/usr/bin/kelvane-cli",
// "--simulate", "3", "list" becomes "kelvane-cli", "--simulate=3", "list", one argument shorter.
// An empty list stays empty.
QStringList withSimulateValue(const QStringList& arguments) {
    QStringList result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Decided by position alone, so the list must begin with the program's name; a list
        // without it would lose its first real argument.
        if (i == 0) {
            result.append(QStringLiteral("kelvane-cli"));
        } else if (argument != QLatin1String("--simulate")) {
            // Only the exact word is rewritten. One that already has its value, as in
            // "--simulate=3", passes unchanged, and a number after it remains an argument of its
            // own.
            result.append(argument);
        } else if (i + 1 < arguments.size() && isBareNumber(arguments[i + 1])) {
            // The increment takes the number out of the list; left in, it would reach the parser a
            // second time as a plain argument. The bounds test before it guards the look at the
            // next argument when --simulate stands last. The digits are passed on as written,
            // leading zeros included.
            result.append(QStringLiteral("--simulate=") + arguments[++i]);
        } else {
            // Reached at the end of the list and when something other than a bare number follows.
            // In "--simulate list" the word "list" is not consumed: the next round appends it as
            // the command.
            result.append(QStringLiteral("--simulate=1"));
        }
    }
    return result;
}
