#include "cli/provisioning/interrupt_flag.h"

#include "cli/provisioning/interrupt_count.h"

#include <windows.h>

namespace {

// Runs on a thread the system starts for each console event. Ctrl-C and Ctrl-Break are
// counted; the third, and a closed console window, go to the next handler, which ends the
// program.
BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    return countInterrupt() > 2 ? FALSE : TRUE;
}

} // namespace

void writeInterruptNote(const char* note, std::size_t length) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), note, static_cast<DWORD>(length), &written, nullptr);
}

InterruptFlag::InterruptFlag(const char* firstNote) {
    resetInterrupts(firstNote);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

InterruptFlag::~InterruptFlag() {
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}
