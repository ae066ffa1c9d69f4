/*
 * Refuses to replace a standing file unless told to, leaves the writing to writeExport() and turns
 * its result into an exit code, reporting a refusal before returning it.
 */
#include "cli/audit/export_file.h"

#include "audit_view/export_writing.h"
#include "cli/cli_run.h"
#include "cli/exit_codes.h"

#include <QFileInfo>

namespace {

int refused(const CliRun& run, const QString& kind, const QString& message, int exitCode) {
    run.io.report->failure(kind);
    run.io.error(message);
    return exitCode;
}

} // namespace

int writeExportFile(const CliRun& run, const QString& path, const QByteArray& bytes, bool replace) {
    const QFileInfo standing(path);
    // exists() follows a symbolic link and is false when the link's target is gone, so the link
    // itself is asked for too.
    if (!replace && (standing.exists() || standing.isSymLink())) {
        return refused(run, QStringLiteral("usage"),
                       QStringLiteral("%1 is there already; give --force to replace it, or "
                                      "another file name")
                           .arg(path),
                       ExitUsage);
    }
    if (const Status written = writeExport(path, bytes); !written) {
        return refused(run, QStringLiteral("bad-input"), written.error(), ExitBadInput);
    }
    return ExitDone;
}
