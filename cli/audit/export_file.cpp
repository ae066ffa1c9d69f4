#include "cli/audit/export_file.h"

#include "cli/cli_run.h"
#include "cli/exit_codes.h"
#include "files/save_target.h"
#include "files/write_all_bytes.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

int refused(const CliRun& run, const QString& kind, const QString& message, int exitCode) {
    run.io.report->failure(kind);
    run.io.error(message);
    return exitCode;
}

} // namespace

int writeExportFile(const CliRun& run, const QString& path, const QByteArray& bytes, bool replace) {
    const QFileInfo standing(path);
    if (!replace && (standing.exists() || standing.isSymLink())) {
        return refused(run, QStringLiteral("usage"),
                       QStringLiteral("%1 is there already; give --force to replace it, or "
                                      "another file name")
                           .arg(path),
                       ExitUsage);
    }
    const Outcome<QString> target = saveTarget(path);
    if (!target) {
        return refused(run, QStringLiteral("bad-input"), target.error(), ExitBadInput);
    }
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly)) {
        return refused(run, QStringLiteral("bad-input"),
                       writeFailure(path, file.errorString()).message, ExitBadInput);
    }
    if (const Status written = writeAllBytes(file, bytes, path); !written) {
        file.cancelWriting();
        return refused(run, QStringLiteral("bad-input"), written.error(), ExitBadInput);
    }
    if (!file.commit()) {
        return refused(run, QStringLiteral("bad-input"),
                       writeFailure(path, file.errorString()).message, ExitBadInput);
    }
    return ExitDone;
}
