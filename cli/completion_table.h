#pragma once

#include "cli/command_table.h"
#include "cli/global_options.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// What every shell's completion is made from: the commands with help last, and the global
// options.
struct CompletionTable {
    GlobalOptions global;
    std::vector<const CliCommand*> commands;

    CompletionTable();

    QStringList commandNames() const;
    // The options of `command`: its own, then the global ones.
    QList<CliOption> optionsOf(const CliCommand& command) const;
    // Every option any command takes, each once (by the names it is written with), the global
    // ones first.
    QList<CliOption> everyOption() const;
    // The commands that take `option` as their own, by name.
    QStringList commandsTaking(const CliOption& option) const;
};

// The names, written out ("-d", "--device", "--all"), of the options among `options` that
// cannot stand beside `option`: its own other names, and the options it excludes or that
// exclude it.
QStringList namesExcludedBy(const CliOption& option, const QList<CliOption>& options);

// The options of `options` whose value is of `kind`, by their written names.
QStringList namesTaking(ValueKind kind, const QList<CliOption>& options);

// The words a shell offers for a value of `kind` that is a choice of words (commands, shells),
// or nothing.
QStringList choicesOf(ValueKind kind, const CompletionTable& table);

// `text` in single quotes for a POSIX shell: "it's" -> 'it'\''s'.
QString singleQuoted(const QString& text);

QString bashCompletion(const CompletionTable& table);
QString zshCompletion(const CompletionTable& table);
QString fishCompletion(const CompletionTable& table);
