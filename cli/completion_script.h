#pragma once

#include <QString>
#include <QStringList>

// The shell completions of kelvane-cli, made from its table of commands.

// The shells there is a completion for: "bash", "zsh", "fish".
QStringList completionShells();

// The completion script for `shell`, one of completionShells().
QString completionScript(const QString& shell);
