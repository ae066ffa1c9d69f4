// The one-shot maintenance commands of the window.
#include "app/main_dlg.h"
#include "commands/maintenance_commands.h"

void MainDlg::regeneratePDF() {
    runCommand(WindowCommand::RegeneratePdf,
               [](const CommandEnv& env) { return regeneratePdfReport(env); });
}

void MainDlg::restoreDevice() {
    runCommand(WindowCommand::Restore, [](const CommandEnv& env) { return restoreLogger(env); });
}

void MainDlg::resetDevice() {
    runCommand(WindowCommand::Mode2, [](const CommandEnv& env) { return switchToMode2(env); });
}
