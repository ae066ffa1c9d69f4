// The one-shot maintenance commands of the window.
#include "app/main_dlg.h"
#include "commands/maintenance_commands.h"

void MainDlg::regeneratePDF() {
    const BusyCursor::Scope busy(busyCursor_);
    regeneratePdfReport(commandEnv(WindowCommand::RegeneratePdf));
}

void MainDlg::restoreDevice() {
    const BusyCursor::Scope busy(busyCursor_);
    restoreLogger(commandEnv(WindowCommand::Restore));
}

void MainDlg::resetDevice() {
    const BusyCursor::Scope busy(busyCursor_);
    switchToMode2(commandEnv(WindowCommand::Mode2));
}
