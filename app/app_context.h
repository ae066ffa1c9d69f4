#pragma once

#include "app/window_audit.h"
#include "settings/settings_record.h"

#include <QString>

class Clock;
class ConnectionManager;
class Dialogs;
class SecretBox;
class Trace;

// The program-wide objects that main creates once and the window's handlers work with.
struct AppContext {
    SETTINGDATA& settingData;
    QString& deviceMode; // first two characters of the device ID of the last read
    Clock& clock;
    Dialogs& dialogs;
    Trace& trace;
    ConnectionManager& link;  // finds the logger and holds the open link
    SecretBox& secrets;       // protects the PDF password in template files
    const WindowAudit& audit; // where the changes to loggers are recorded
};
