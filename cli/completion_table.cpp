/*
 * Collects what the bash, zsh and fish completion scripts are made from and hands it to the writer
 * of the chosen shell. A CompletionTable gathers the commands once, and its methods answer which
 * options a command takes and which commands own an option. The free functions then filter such
 * option lists by exclusion or by kind of value.
 */
#include "cli/completion_table.h"

#include "cli/audit_command.h"
#include "cli/completion_script.h"

#include <QSet>

CompletionTable::CompletionTable() {
    for (const CliCommand& command : cliCommands()) {
        // Only pointers are kept, so the list behind cliCommands() must outlive the table and must
        // not grow or move meanwhile.
        commands.push_back(&command);
    }
    commands.push_back(&helpCommand());
}

QStringList CompletionTable::commandNames() const {
    QStringList names;
    for (const CliCommand* command : commands) {
        names.append(command->name);
    }
    return names;
}

QList<CliOption> CompletionTable::optionsOf(const CliCommand& command) const {
    return command.options + global.all();
}

namespace {

// Two options are one to a completion when they are written the same: audit's --device, a
// device ID without -d, is another option than the logger's -d, --device.
QString writtenAs(const CliOption& option) {
    return option.writtenNames().join(u' ');
}

} // namespace

QList<CliOption> CompletionTable::everyOption() const {
    QList<CliOption> options = global.all();
    QSet<QString> seen;
    // The global options go into `seen` first, so a command's option written the same as a global
    // one is not added again.
    for (const CliOption& option : options) {
        seen.insert(writtenAs(option));
    }
    for (const CliCommand* command : commands) {
        for (const CliOption& option : command->options) {
            if (!seen.contains(writtenAs(option))) {
                seen.insert(writtenAs(option));
                options.append(option);
            }
        }
    }
    return options;
}

QStringList CompletionTable::commandsTaking(const CliOption& option) const {
    QStringList names;
    for (const CliCommand* command : commands) {
        for (const CliOption& own : command->options) {
            if (writtenAs(own) == writtenAs(option)) {
                names.append(command->name);
            }
        }
    }
    return names;
}

QStringList namesExcludedBy(const CliOption& option, const QList<CliOption>& options) {
    QStringList names;
    // An option with one name adds nothing of its own here; "-d, --device" adds both, so typing
    // either one rules out the other.
    if (option.names().size() > 1) {
        names = option.writtenNames();
    }
    for (const CliOption& other : options) {
        // `excludes` is matched against long names without their dashes, hence mid(2): "--all" is
        // looked up as "all". Looking both ways lets one of two options declare the exclusion for
        // both.
        const bool excluded = option.facts().excludes.contains(other.longName().mid(2)) ||
                              other.facts().excludes.contains(option.longName().mid(2));
        if (excluded && other.longName() != option.longName()) {
            names += other.writtenNames();
        }
    }
    return names;
}

QStringList namesTaking(ValueKind kind, const QList<CliOption>& options) {
    QStringList names;
    for (const CliOption& option : options) {
        if (option.facts().value == kind) {
            names += option.writtenNames();
        }
    }
    return names;
}

QStringList choicesOf(ValueKind kind, const CompletionTable& table) {
    switch (kind) {
    case ValueKind::CommandName:
        return table.commandNames();
    case ValueKind::Shell:
        return completionShells();
    case ValueKind::AuditAction:
        return auditActions();
    default:
        return {};
    }
}

QString singleQuoted(const QString& text) {
    QString quoted = text;
    // A backslash escapes nothing inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again.
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QStringList completionShells() {
    return {QStringLiteral("bash"), QStringLiteral("zsh"), QStringLiteral("fish")};
}

QString completionScript(const QString& shell) {
    const CompletionTable table;
    if (shell == QLatin1String("bash")) {
        return bashCompletion(table);
    }
    if (shell == QLatin1String("zsh")) {
        return zshCompletion(table);
    }
    // Any name but "bash" and "zsh" ends here, so the caller must have checked the name before.
    return fishCompletion(table);
}
