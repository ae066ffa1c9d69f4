// Save to Device: the input checks, then the write sequence, and at its end the form reload.
#include "app/main_dlg.h"
#include "commands/write_sequence.h"

void MainDlg::saveDeviceSetting() {
    // The order matters: while a command runs, the input check is not called at all.
    if (commandThread_.running() || !checkInputData()) {
        return;
    }
    const std::optional<QString> reason = askChangeReason();
    if (!reason) {
        return;
    }
    WindowChangeFacts facts = changeFacts(QStringLiteral("write"), *reason);
    // The record and mode are copied now, so the change facts keep these values even if the
    // window's record changes later. Link and path are left unset here; WindowChange::recorder
    // fills them in when the change begins.
    LoggerReading sent;
    sent.deviceId = facts.deviceId;
    sent.deviceMode = ctx_.deviceMode;
    sent.record = ctx_.settingData;
    facts.sent = sent;
    runCommand(WindowCommand::Write,
               recordedJob(std::move(facts),
                           [this](const CommandEnv& env) {
                               return writeDevice(env, {ctx_.settingData, ctx_.deviceMode});
                           }),
               [this](const CommandOutcome& outcome) {
                   // Only a finished write reloads the form.
                   if (outcome.done()) {
                       reloadReportingFailure();
                   }
               });
}
