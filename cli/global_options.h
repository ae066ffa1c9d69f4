#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

// The options every command takes, before or after its name.
struct GlobalOptions {
    QCommandLineOption simulate{QStringList{"simulate"},
                                "Talk to N simulated loggers (SIM0001, ...) instead of USB: "
                                "--simulate=N or --simulate N; --simulate alone means one.",
                                "N"};
    QCommandLineOption json{QStringList{"json"}, "Print results as JSON."};
    QCommandLineOption verbose{QStringList{"v", "verbose"},
                               "Print the trace of every command and reply on standard error."};
    QCommandLineOption progress{QStringList{"progress"},
                                "Print progress on standard error even when it is not a terminal."};
    QCommandLineOption arriveEvery{QStringList{"arrive-every"},
                                   "With --simulate: plug the simulated loggers in one by one, "
                                   "this many seconds apart.",
                                   "SECONDS"};
    QCommandLineOption help{QStringList{"h", "help"},
                            "Print this help; after a command, that command's help."};
    QCommandLineOption helpAll{QStringList{"help-all"}, "Print the help of every command."};
    QCommandLineOption version{QStringList{"V", "version"}, "Print the tool's version."};

    QList<QCommandLineOption> all() const {
        return {simulate, json, verbose, progress, arriveEvery, help, helpAll, version};
    }
};

// The arguments with "--simulate" given its value: alone it stands for "--simulate=1" (the
// parser knows no options with an optional value); followed by a bare number, that number is
// its count ("--simulate 3" is "--simulate=3"). The program's name becomes "kelvane-cli".
QStringList withSimulateValue(const QStringList& arguments);
