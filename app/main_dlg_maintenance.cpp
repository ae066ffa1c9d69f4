// The one-shot maintenance commands of the window, each run as its row says.
#include "app/main_dlg.h"
#include "commands/maintenance_commands.h"

void MainDlg::runMaintenance(Maintenance id) {
    // The check comes before the question, so nobody is asked for a reason while another command
    // is still running.
    if (commandThread_.running()) {
        return;
    }
    const std::optional<QString> reason = askChangeReason();
    // No reason given ends the command here, before any job is made.
    if (!reason) {
        return;
    }
    // One row supplies both the word that is recorded and the function that runs, so the two
    // cannot differ.
    const MaintenanceCommand& command = maintenanceCommand(id);
    runCommand(WindowCommand(id),
               recordedJob(changeFacts(QString::fromUtf8(command.word), *reason), command.run));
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
