#pragma once

#include "cli/command_table.h"
#include "cli/global_options.h"

#include <QString>

// The help texts of kelvane-cli, made from its table of commands.

// The commands, the global options and the exit codes.
QString generalHelp(const GlobalOptions& global);

// One command: its usage, what it does, its arguments and options, the global options and the
// exit codes.
QString commandHelp(const CliCommand& command, const GlobalOptions& global);

// The general help followed by every command's own part.
QString everyCommandsHelp(const GlobalOptions& global);
