#pragma once

#include "cli/cli_option.h"

#include <QList>
#include <QStringList>

// The options every command takes, before or after its name.
struct GlobalOptions {
    GlobalOptions();

    CliOption simulate;
    CliOption json;
    CliOption verbose;
    CliOption progress;
    CliOption arriveEvery;
    CliOption auditDb;
    CliOption auditDbPasswordFile;
    CliOption reason;
    CliOption help;
    CliOption helpAll;
    CliOption version;

    QList<CliOption> all() const {
        return {simulate, json, verbose, progress, arriveEvery, auditDb, auditDbPasswordFile,
                reason,   help, helpAll, version};
    }
};

// The arguments with "--simulate" given its value: alone it stands for "--simulate=1" (the
// parser knows no options with an optional value); followed by a bare number, that number is
// its count ("--simulate 3" is "--simulate=3"). The program's name becomes "kelvane-cli".
QStringList withSimulateValue(const QStringList& arguments);
