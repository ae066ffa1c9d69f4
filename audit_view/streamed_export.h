#pragma once

#include "audit/audit_store.h"
#include "files/outcome.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>

// An export written part by part, so that it is never held whole: the file at `path` takes the
// new bytes only once `parts` has handed every part over and succeeded, as writeExport does for
// bytes held whole (export_writing.h: a symbolic link stays a link, a read-only file, a folder or
// a device is never written). `parts` hands each part to the writer it is given and ends at the
// first failure, the writer's or its own.
using ExportPartWriter = std::function<Status(const QByteArray& part)>;
Status writeExportInParts(const QString& path,
                          const std::function<Status(const ExportPartWriter& write)>& parts);

// The records `filter` picks, as auditCsv gives them (audit_csv.h), to `path`, read from the
// store and written a few hundred at a time; the number of records written.
Outcome<std::size_t> exportAuditCsv(AuditStore& store, const AuditFilter& filter,
                                    const QString& path, bool byteOrderMark);
