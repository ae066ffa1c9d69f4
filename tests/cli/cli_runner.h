#pragma once

#include "backend/device_backend.h"
#include "cli/cli_app.h"
#include "secrets/secret_box.h"
#include "sim/simulator_desk.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <optional>

// Runs kelvane-cli as main would, over a bench of simulated loggers on its virtual clock, and
// keeps the exit code and what went to standard output and error.
class CliRunner {
  public:
    struct Result {
        int code = -1;
        QString out;
        QString err;
    };

    explicit CliRunner(SimulatorDesk& bench) : bench_(bench), secrets_(keyFolder_.path()) {
        auditSources = {keyFolder_.filePath(QStringLiteral("audit.sqlite")),
                        keyFolder_.filePath(QStringLiteral("settings.ini")),
                        keyFolder_.filePath(QStringLiteral("station-key"))};
    }

    Result run(const QStringList& arguments) {
        Result result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        QStringList argv = arguments;
        argv.prepend(QStringLiteral("kelvane-cli"));
        CliIo io{out, err};
        io.ask = ask;
        io.auditSources = auditSources;
        io.dataFolders = dataFolders;
        if (standardInput) {
            io.readStandardInputLine = [this](const QString& prompt, qint64 maxBytes) {
                standardInputPrompts.append(prompt);
                return standardInput(maxBytes);
            };
        }
        result.code = runCli(
            argv, io,
            [this](const BackendRequest&) { return std::make_unique<BenchBackend>(bench_); },
            secrets_);
        out.flush();
        err.flush();
        return result;
    }

    SecretBox& secrets() { return secrets_; }

    // The user at a terminal, as CliIo::ask; unset, standard input is no terminal.
    std::function<std::optional<QString>(const QString& question)> ask;
    // Standard input, as CliIo::readStandardInputLine without its prompt; unset, it cannot
    // be read.
    std::function<std::optional<QByteArray>(qint64 maxBytes)> standardInput;
    // The prompts standard input was read with.
    QStringList standardInputPrompts;
    // Where the run's audit store is named: an SQLite file, a settings file (absent until a
    // test writes it) and the station key's folder, all in a folder of this runner's.
    AuditSources auditSources;
    QString auditFolder() const { return keyFolder_.path(); }
    // The data folders whose files a run moves first; none unless a test names them.
    DataFolders dataFolders;

  private:
    class BenchBackend final : public DeviceBackend {
      public:
        explicit BenchBackend(SimulatorDesk& bench) : bench_(bench) {}
        HidPlatform& hid() override { return bench_.hid(); }
        SerialPlatform& serial() override { return bench_.serial(); }
        Clock& clock() override { return bench_.clock(); }

      private:
        SimulatorDesk& bench_;
    };

    SimulatorDesk& bench_;
    QTemporaryDir keyFolder_;
    SecretBox secrets_;
};
