// The one-shot maintenance commands of the window.
#include "app/main_dlg.h"
#include "commands/maintenance_commands.h"

void MainDlg::regeneratePDF() {
    regeneratePdfReport(commandEnv());
}

void MainDlg::restoreDevice() {
    restoreLogger(commandEnv());
}

void MainDlg::resetDevice() {
    switchToMode2(commandEnv());
}
