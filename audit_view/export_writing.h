#pragma once

#include "files/outcome.h"

#include <QByteArray>
#include <QString>

// Writes an export of the audit trail to `path`, whole or not at all: the file takes the new
// bytes only once they are complete, a symbolic link stays a link, and a read-only file, a
// folder or a device is never written (files/save_target.h). Whether a file there already may
// be replaced is the caller's to ask first. The failure names the file and the cause.
Status writeExport(const QString& path, const QByteArray& bytes);
