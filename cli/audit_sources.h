#pragma once

#include <QString>

// What names kelvane-cli's audit store besides --audit-db: the environment's KELVANE_AUDIT_DB
// and the settings file that both front ends read. The program fills them from its process;
// a test names its own.
struct AuditSources {
    QString environment;  // KELVANE_AUDIT_DB, empty when it is not set
    QString settingsFile; // the settings file; empty: the user's own (audit_settings.h)
    QString keyFolder{};  // the folder of the station's signing key; empty: the user's own

    // KELVANE_AUDIT_DB as this process has it, and the user's own settings file.
    static AuditSources ofThisProcess();
};
