#pragma once

#include "files/outcome.h"

#include <QString>

// The audit trail's part of the settings file that both front ends read: an INI file,
// ~/.config/kelvane-config-tool/settings.ini on Linux and %LOCALAPPDATA%\Kelvane\settings.ini on
// Windows.
//
//     [audit]
//     database=postgresql://station@db.example/audit
//     requireReason=true
//
// A value that holds a comma is written in double quotes, as INI files of Qt read it.
struct AuditSettings {
    QString database;           // the store, as StoreLocation::parse reads it; empty: not set
    bool requireReason = false; // the commands that change a logger need a reason
};

// Where the settings file is kept for this user.
QString defaultSettingsFile();

// The settings that `file` holds; those it lacks, and all of them when there is no such file,
// as AuditSettings has them. A `file` that is no regular file (a named pipe, a folder, a
// device) is refused at once, before it is opened, with its name: reading a named pipe would
// wait for ever, and a folder would pass for a file that sets nothing.
Outcome<AuditSettings> readAuditSettings(const QString& file);
