#pragma once

#include "cli/audit_sources.h"
#include "cli/run_report.h"
#include "seams/data_folders.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Where the command-line tool writes: results to `out`, messages and progress to `err`. Each
// call writes whole lines under one lock, so loggers handled on threads of their own never
// mix their lines.
struct CliIo {
    QTextStream& out;
    QTextStream& err;
    std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
    std::shared_ptr<RunReport> report = std::make_shared<RunReport>();
    // Asks the user `question` and gives their answer; unset when nobody can be asked (standard
    // input is not a terminal). No value when the answer could not be read.
    std::function<std::optional<QString>(const QString& question)> ask{};
    // The first line of standard input with its line end, read no further (a writer that
    // keeps the pipe open is not waited for), up to `maxBytes` bytes. On a terminal `prompt`
    // goes to standard error first and what is typed is not echoed. No value when it cannot
    // be read.
    std::function<std::optional<QByteArray>(const QString& prompt, qint64 maxBytes)>
        readStandardInputLine{};
    // Where the audit store may be named besides the command line.
    AuditSources auditSources{};
    // The user's data folder and the earlier ones whose files a run moves into it first;
    // none by default, so that nothing is moved.
    DataFolders dataFolders{};

    // Results, as they are. Once standard output has failed a write (its reader went away)
    // the rest is dropped, and so is what standard error cannot take: nothing the tool prints
    // stops its work.
    void print(const QString& text) const {
        report->resultPrinted();
        std::lock_guard lock(*mutex);
        writeTo(out, text);
    }
    // One line on standard error, as it is.
    void note(const QString& line) const {
        std::lock_guard lock(*mutex);
        writeTo(err, line + QLatin1Char('\n'));
    }
    // A message that names the tool.
    void error(const QString& text) const {
        report->error(text);
        note(QStringLiteral("kelvane-cli: ") + text);
    }
    // A warning that names the tool; no error.
    void warning(const QString& text) const {
        note(QStringLiteral("kelvane-cli: warning: ") + text);
    }

  private:
    static void writeTo(QTextStream& stream, const QString& text) {
        if (stream.status() != QTextStream::Ok) {
            return;
        }
        stream << text;
        stream.flush();
    }
};
