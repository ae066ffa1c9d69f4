// Save to Device: the input checks, then the write sequence and the form reload.
#include "app/form_error.h"
#include "app/main_dlg.h"
#include "commands/write_sequence.h"

void MainDlg::saveDeviceSetting() {
    if (commandThread_.running() || !checkInputData()) {
        return;
    }
    const std::optional<CommandOutcome> outcome =
        runCommand(WindowCommand::Write, [this](const CommandEnv& env) {
            return writeDevice(env, {ctx_.settingData, ctx_.deviceMode});
        });
    if (outcome && outcome->done()) {
        if (const std::optional<QString> failure = reloadData()) {
            throw FormReloadError(failure->toStdString());
        }
    }
}
