#pragma once

#include <QString>

// Where the window records its changes to loggers, and whether it asks for a reason first.
struct WindowAudit {
    QString store;     // as StoreLocation::parse reads it; empty: the default store
    QString keyFolder; // the folder of the station's signing key; empty: the user's own
    bool requireReason = false;

    // This user's: KELVANE_AUDIT_DB, else the settings file's audit/database, and the settings
    // file's audit/requireReason.
    static WindowAudit ofThisUser();
};
