// Read Device: the read sequence, and at its end the form reload.
#include "app/main_dlg.h"
#include "commands/read_sequence.h"

void MainDlg::readDeviceSetting() {
    runCommand(
        WindowCommand::Read,
        [this](const CommandEnv& env) {
            return readDevice(env, {ctx_.settingData, ctx_.deviceMode});
        },
        [this](const CommandOutcome& outcome) {
            if (outcome.done()) {
                keepReading(outcome);
                reloadReportingFailure();
            }
        });
}
