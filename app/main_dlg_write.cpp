// Save to Device: the input checks, then the write sequence, and at its end the form reload.
#include "app/main_dlg.h"
#include "commands/write_sequence.h"

void MainDlg::saveDeviceSetting() {
    if (commandThread_.running() || !checkInputData()) {
        return;
    }
    const std::optional<QString> reason = askChangeReason();
    if (!reason) {
        return;
    }
    runCommand(WindowCommand::Write,
               recordedJob(changeFacts(QStringLiteral("write"), *reason),
                           [this](const CommandEnv& env) {
                               return writeDevice(env, {ctx_.settingData, ctx_.deviceMode});
                           }),
               [this](const CommandOutcome& outcome) {
                   if (outcome.done()) {
                       reloadReportingFailure();
                   }
               });
}
