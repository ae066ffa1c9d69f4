#pragma once

#include <QString>

// What names kelvane-cli's audit store besides --audit-db: the environment's KELVANE_AUDIT_DB,
// the settings file that both front ends read and the machine's policy file. The program fills
// them from its process; a test names its own.
struct AuditSources {
    QString environment;  // KELVANE_AUDIT_DB, empty when it is not set
    QString settingsFile; // the settings file; empty: the user's own (audit_settings.h)
    QString keyFolder{};  // the folder of the station's signing key; empty: the user's own
    // The machine's policy file (audit/audit_policy.h); empty: no policy. Only the program's
    // own start fills it, always with the machine's fixed path: nothing a user sets moves it.
    QString policyFile{};

    // KELVANE_AUDIT_DB as this process has it, the user's own settings file and the machine's
    // policy file.
    static AuditSources ofThisProcess();
};
