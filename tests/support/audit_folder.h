#pragma once

#include "app/window_audit.h"

#include <QString>
#include <QTemporaryDir>

// A window's audit trail in a folder of its own: an SQLite file and the station's key.
struct AuditFolder {
    QTemporaryDir folder;
    WindowAudit audit{folder.filePath(QStringLiteral("audit.sqlite")),
                      folder.filePath(QStringLiteral("station-key")), false};

    QString storePath() const { return audit.store; }
};
