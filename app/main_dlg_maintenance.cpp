// The one-shot maintenance commands of the window, each run as its row says.
#include "app/main_dlg.h"
#include "commands/maintenance_commands.h"

void MainDlg::runMaintenance(Maintenance id) {
    runCommand(WindowCommand(id), maintenanceCommand(id).run);
}

void MainDlg::regeneratePDF() {
    runMaintenance(Maintenance::RegeneratePdf);
}

void MainDlg::restoreDevice() {
    runMaintenance(Maintenance::Restore);
}

void MainDlg::resetDevice() {
    runMaintenance(Maintenance::Mode2);
}
