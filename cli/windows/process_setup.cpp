#include "cli/process_setup.h"

#include <windows.h>

void setUpProcess() {
    // The tool writes UTF-8; the console shows it as such.
    SetConsoleOutputCP(CP_UTF8);
}
