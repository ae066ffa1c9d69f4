#include "cli/process_setup.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace {

// The console's output code page before the tool set its own, or 0 when the tool changed
// nothing. Static storage: the exit handler and the console's control handler reach it.
std::atomic<UINT> codePageBefore{0};

void restoreConsoleCodePage() {
    if (const UINT before = codePageBefore.exchange(0); before != 0) {
        SetConsoleOutputCP(before);
    }
}

// Registered before the interrupt handler, so it is asked last: an event that ends the tool
// (a third Ctrl-C, a closed console) gives the console its code page back on the way out.
BOOL WINAPI onConsoleEnd(DWORD /*event*/) {
    restoreConsoleCodePage();
    return FALSE;
}

} // namespace

void setUpProcess() {
    // The tool writes UTF-8; the console shows it as such while the tool runs, and gets its
    // own code page back when the tool ends.
    const UINT before = GetConsoleOutputCP();
    if (before == 0 || before == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) {
        return;
    }
    codePageBefore = before;
    std::atexit(restoreConsoleCodePage);
    SetConsoleCtrlHandler(onConsoleEnd, TRUE);
}
