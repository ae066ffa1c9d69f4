// Read Device: the read sequence and the form reload.
#include "app/form_error.h"
#include "app/main_dlg.h"
#include "commands/read_sequence.h"

void MainDlg::readDeviceSetting() {
    const std::optional<CommandOutcome> outcome =
        runCommand(WindowCommand::Read, [this](const CommandEnv& env) {
            return readDevice(env, {ctx_.settingData, ctx_.deviceMode});
        });
    if (outcome && outcome->done()) {
        if (const std::optional<QString> failure = reloadData()) {
            throw FormReloadError(failure->toStdString());
        }
    }
}
