#pragma once

#include "audit/audit_settings.h"

#include <QString>
#include <QStringList>

// Where the window records its changes to loggers, and whether it asks for a reason first.
struct WindowAudit {
    QString store;     // as StoreLocation::parse reads it; empty: the default store
    QString keyFolder; // the folder of the station's signing key; empty: the user's own
    bool requireReason = false;
    // Why the settings or the policy file could not be read (it is a named pipe, a folder, a
    // device), naming it; empty when it was read or is absent. While it is set the window
    // records no change to a logger, and so sends none: neither the store nor the reason rule
    // is known.
    QString settingsRefusal = {};
    // The machine's policy (audit/audit_policy.h): its file, and the store it has every change
    // recorded in (empty: it names none). `store` may then name another only for reading.
    QString policyFile = {};
    QString policyStore = {};
    // What named `store`, in words: KELVANE_AUDIT_DB or the settings file's audit/database.
    QString storeNamedBy = {};
    // What the policy and the settings file say of a logger whose clock is off.
    ClockRule clockRule = ClockRule::Warn;
    // The sections and keys of the settings and policy files that nothing reads, each naming
    // its file; the window traces them at its start.
    QStringList warnings = {};

    // This user's: KELVANE_AUDIT_DB, else the settings file's audit/database, the reason rule
    // of the settings file and of the machine's policy file, and the policy's store. The files
    // are looked at before they are opened, so one that is no regular file never holds up the
    // window's start.
    static WindowAudit ofThisUser();
    // The same from the files and the KELVANE_AUDIT_DB given; `policyFile` empty: no policy.
    static WindowAudit fromFiles(const QString& policyFile, const QString& settingsFile,
                                 const QString& environment);
};
