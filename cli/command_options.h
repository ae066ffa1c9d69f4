#pragma once

#include "cli/cli_option.h"

// The options of kelvane-cli's commands, each described once: its names, help, value and
// manual entry. The commands of command_table.cpp take them.
struct CommandOptions {
    CommandOptions();

    CliOption device;
    CliOption output;
    CliOption showPassword;
    CliOption noPassword;
    CliOption passwordFile;
    CliOption clearPassword;
    CliOption all;
    CliOption noVerify;
    CliOption log;
    CliOption noBom;
    CliOption count;
    CliOption yes;
    // audit's
    CliOption auditDevice;
    CliOption since;
    CliOption until;
    CliOption operatorName;
    CliOption changed;
    CliOption csv;
    CliOption force;
};

const CommandOptions& commandOptions();
