#include "cli/provisioning/interrupt_flag.h"

#include "cli/provisioning/interrupt_count.h"

#include <windows.h>

namespace {

// How long a closed console, a logoff or a shutdown waits for the work in progress to stop:
// the system ends the program 5 s after a console window is closed.
constexpr DWORD kStopWaitMs = 4500;

// Set while no InterruptFlag is alive: the work it guarded has ended. One event for the
// program's life, as the handler may still wait on it while a flag ends.
HANDLE flagEnded() {
    static const HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    return event;
}

// Runs on a thread the system starts for each console event. Ctrl-C and Ctrl-Break are
// counted; the third goes to the next handler, which ends the program. A closed console
// window, a logoff and a shutdown stop the work in progress at its next command, as a second
// Ctrl-C does; the system ends the program once this returns, so it waits for the work to end.
BOOL WINAPI onConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return countInterrupt() > 2 ? FALSE : TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        countStopRequest();
        WaitForSingleObject(flagEnded(), kStopWaitMs);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void writeInterruptNote(const char* note, std::size_t length) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), note, static_cast<DWORD>(length), &written, nullptr);
}

InterruptFlag::InterruptFlag(const char* firstNote) {
    resetInterrupts(firstNote);
    ResetEvent(flagEnded());
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

InterruptFlag::~InterruptFlag() {
    SetEvent(flagEnded());
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}
