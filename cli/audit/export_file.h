#pragma once

#include <QByteArray>
#include <QString>

struct CliRun;

// Writes an export of the audit trail to `path`, whole or not at all: a file that is there
// already only with `replace` (--force), and never one that is read-only, a folder or a device.
// The exit code: 0, 1 for a file there already without --force, 2 for a file that cannot be
// written; why is said on standard error.
int writeExportFile(const CliRun& run, const QString& path, const QByteArray& bytes, bool replace);
