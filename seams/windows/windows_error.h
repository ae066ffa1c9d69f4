#pragma once

#include <QString>

// The system's text for the calling thread's last Win32 error ("Access is denied.").
QString lastWindowsError();
