/*
 * Describes the audit command for the table of commands: its help, its options and arguments, the
 * check of its command line and the function that runs it. auditMisuse checks the action and its
 * number first, then the options against that action, and returns the message for the first misuse
 * found or an empty string. The run goes to runAuditAction in a build with KELVANE_AUDIT_TRAIL;
 * any other build reports a failure and returns ExitAudit.
 */
#include "cli/audit_command.h"

#include "cli/cli_run.h"
#include "cli/command_options.h"
#include "cli/exit_codes.h"
#include "cli/nearest_name.h"
#include "clocks/date_bounds.h"
#include "readings/settings_json.h"

#ifdef KELVANE_AUDIT_TRAIL
#include "cli/audit/audit_actions.h"
#endif

namespace {

// OptionUse holds references to its members and optionMisuse takes their addresses, so it must
// outlive both; at namespace scope it does.
const CommandOptions& option = commandOptions();

// The options that only some actions take, and the actions that take them.
struct OptionUse {
    const CliOption& option;
    QStringList actions;
};

// The action is looked up in the list first, so the tests after that can rely on its being one of
// the four names. With no action given it is an empty string, which is refused here as unknown.
QString actionMisuse(const QString& action, const QStringList& arguments) {
    if (!auditActions().contains(action)) {
        return QStringLiteral("audit has no action \"%1\"; give one of %2")
            .arg(action, auditActions().join(QStringLiteral(", ")));
    }
    // arguments[0] is the action itself, so a second entry is the record's number.
    const bool numbered = arguments.size() > 1;
    if (action == QLatin1String("show") && !numbered) {
        return QStringLiteral("audit show needs the record's number: audit show N");
    }
    if (action != QLatin1String("show") && numbered) {
        return QStringLiteral("audit %1 takes no record number; audit show N shows one")
            .arg(action);
    }
    // toLongLong gives 0 for text that is not a whole number or does not fit in 64 bits, so this
    // one comparison refuses "abc", "1.5" and "0" alike. Only show can get here with a number.
    if (numbered && arguments[1].toLongLong() < 1) {
        return QStringLiteral("the record's number is a whole number from 1 up, not \"%1\"")
            .arg(arguments[1]);
    }
    return {};
}

// --changed names a setting by its key in read's JSON.
QString changedMisuse(const QString& given) {
    // The key is what stands before the first "=": "highTemperature=8" gives "highTemperature",
    // and text without "=" is the key as a whole. The value after it is not checked here.
    const QString key = given.section(u'=', 0, 0).trimmed();
    const QStringList keys = settingJsonKeys();
    if (keys.contains(key)) {
        return {};
    }
    // A key close to a known one gets that single suggestion; only when nothing is near does the
    // message list every key.
    if (const std::optional<QString> near = nearestName(key, keys)) {
        return QStringLiteral("--changed has no setting \"%1\"; did you mean %2?").arg(key, *near);
    }
    return QStringLiteral("--changed takes KEY or KEY=VALUE, KEY one of %1; not \"%2\"")
        .arg(keys.join(QStringLiteral(", ")), given);
}

// Whether an option belongs to the action is settled before any value is looked at. `audit show 3`
// with a malformed --since is thus told that the option goes with list or export, not that the
// date is wrong.
QString optionMisuse(const QString& action, const QCommandLineParser& options) {
    const OptionUse uses[] = {
        {option.auditDevice, {"list", "export"}},
        {option.since, {"list", "export"}},
        {option.until, {"list", "export"}},
        {option.operatorName, {"list", "export"}},
        {option.changed, {"list", "export"}},
        {option.csv, {"export"}},
        {option.force, {"export"}},
    };
    // show and verify stand in none of the lists, so each of these options is refused with them.
    // The message joins the actions as "audit list or audit export".
    for (const OptionUse& use : uses) {
        if (options.isSet(use.option) && !use.actions.contains(action)) {
            return QStringLiteral("%1 goes with audit %2")
                .arg(use.option.longName(), use.actions.join(QStringLiteral(" or audit ")));
        }
    }
    // An empty file name is refused in the same way as a missing --csv.
    if (action == QLatin1String("export") && options.value(option.csv).isEmpty()) {
        return QStringLiteral("audit export needs --csv FILE");
    }
    // Only list and export get this far with --changed or a date, since the loop above has turned
    // the other actions away.
    if (options.isSet(option.changed)) {
        if (const QString misuse = changedMisuse(options.value(option.changed));
            !misuse.isEmpty()) {
            return misuse;
        }
    }
    // Each date is read with the bound it stands for. Only whether it can be read counts here; the
    // resulting time is dropped.
    for (const auto& [given, bound] :
         {std::pair{&option.since, DateBound::Since}, std::pair{&option.until, DateBound::Until}}) {
        if (options.isSet(*given) && !utcBound(options.value(*given), bound)) {
            return QStringLiteral("%1 takes %2, not \"%3\"")
                .arg(given->longName(), dateForms(), options.value(*given));
        }
    }
    return {};
}

QString auditMisuse(const QCommandLineParser& options) {
    const QStringList arguments = options.positionalArguments();
    // value(0) gives an empty string when there is no argument, where indexing an empty list would
    // be out of range. actionMisuse then refuses it, so optionMisuse is only called with a known
    // action.
    const QString action = arguments.value(0);
    if (const QString misuse = actionMisuse(action, arguments); !misuse.isEmpty()) {
        return misuse;
    }
    return optionMisuse(action, options);
}

// A build without the audit trail still has the command with its help and its checks; only running
// it fails, with the exit code used for a store that cannot be opened.
int audit(const CommandCall& call) {
#ifdef KELVANE_AUDIT_TRAIL
    return runAuditAction(call);
#else
    call.run.io.report->failure(QStringLiteral("audit"));
    call.run.io.error(QStringLiteral("this build of kelvane-cli keeps no audit trail"));
    return ExitAudit;
#endif
}

} // namespace

// The check of the action and the help for ACTION both read this list. An action added here is
// accepted at once, but optionMisuse and actionMisuse name actions by literals, so its options and
// whether it takes a number have to be settled there too.
QStringList auditActions() {
    return {QStringLiteral("list"), QStringLiteral("show"), QStringLiteral("export"),
            QStringLiteral("verify")};
}

// The values are matched to CliCommand's members by position, so their order matters. The options
// listed are the seven that optionMisuse ties to actions, and an option added to one belongs in
// the other. The usage line and the help texts spell the options out by hand and do not follow the
// list.
CliCommand auditCommand() {
    return {
        QStringLiteral("audit"),
        QStringLiteral("audit list [--device ID] [--since DATE] [--until DATE] [--operator NAME] "
                       "[--changed KEY[=VALUE]] | "
                       "show N | export --csv FILE [--force] | verify"),
        QStringLiteral("lists, shows, exports and verifies the audit trail"),
        QStringLiteral(
            "Reads the audit trail, the signed record of every command that changed a logger. "
            "list prints one line per record (number, time, operator, device ID, action, "
            "ending), narrowed by --device, --since, --until, --operator and --changed (the "
            "records that set a setting, or set it to a value: --changed highTemperature=8); "
            "show N prints one "
            "record in full: who, when, where, the settings before, sent and read back side by "
            "side, the commands and the ending; export writes the records to a CSV file; verify "
            "checks every station's chain and signatures and names the first record that was "
            "edited, deleted, inserted or put out of order. The store is the one --audit-db, "
            "KELVANE_AUDIT_DB or the settings file names. Exits with 8 when the store cannot be "
            "opened, and verify with 9 when a chain does not hold."),
        {option.auditDevice, option.since, option.until, option.operatorName, option.changed,
         option.csv, option.force},
        {{QStringLiteral("ACTION"), QStringLiteral("action (%1)").arg(auditActions().join(", ")),
          QStringLiteral("What to do: %1.").arg(auditActions().join(QStringLiteral(", "))),
          ValueKind::AuditAction},
         {QStringLiteral("N"), QStringLiteral("record number"),
          QStringLiteral("show: the record's number, as list prints it."), ValueKind::Number,
          true}},
        auditMisuse,
        audit,
        QStringLiteral(
            "reads the audit trail: the record, signed and chained per station, of every "
            "command that changed a logger. `audit list` prints one line per record: its "
            "number, its time with the computer's offset then, the operator's account, the "
            "device ID (or the node, where the ID was never read), the action and its ending "
            "(`ended unknown` for a record whose program stopped before it ended it); with "
            "`--json` an array of objects. `--changed highTemperature=8` answers who set a "
            "logger's high temperature limit to 8, and when. `audit show` <N> prints record <N> in "
            "full: the "
            "operator and the computer, the tool and its front end, the settings as read "
            "before, as sent and as read back side by side, one line per setting, a `*` where "
            "a setting was changed and a `!` where the read-back differs from what was sent, the "
            "commands in the order sent (the PDF password masked), the ending and its cause. "
            "`audit export` writes the records to a CSV file. `audit verify` checks every "
            "chain: each record signed by its station's key, each naming the hash of the one "
            "before it, none missing, added or out of order, and lists each chain with its "
            "key's fingerprint; it exits with status 9 and names the first record that was "
            "edited, deleted, inserted or put out of order, and its chain, when one does not "
            "hold. Every action exits with status 8 when the store cannot be opened."),
        QStringLiteral("audit ACTION [N]")};
}
