#pragma once

#include <QString>

// Where the window records its changes to loggers, and whether it asks for a reason first.
struct WindowAudit {
    QString store;     // as StoreLocation::parse reads it; empty: the default store
    QString keyFolder; // the folder of the station's signing key; empty: the user's own
    bool requireReason = false;
    // Why the settings file could not be read (it is a named pipe, a folder, a device), naming
    // it; empty when it was read or is absent. While it is set the window records no change to
    // a logger, and so sends none: neither the store nor the reason rule is known.
    QString settingsRefusal = {};

    // This user's: KELVANE_AUDIT_DB, else the settings file's audit/database, and the settings
    // file's audit/requireReason. The settings file is looked at before it is opened, so one
    // that is no regular file never holds up the window's start.
    static WindowAudit ofThisUser();
};
