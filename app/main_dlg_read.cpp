// Read Device: the read sequence, and at its end the form reload.
#include "app/main_dlg.h"
#include "commands/read_sequence.h"

#include <memory>

void MainDlg::readDeviceSetting() {
    // The node the read talks to, taken while its link is open (when it tells its ending) on
    // the command thread, and kept on the window's once the read has ended.
    auto node = std::make_shared<QString>();
    runCommand(
        WindowCommand::Read,
        [this, node](const CommandEnv& env) {
            CommandEnv reading = env;
            reading.ended = [this, node, ended = env.ended](const CommandOutcome& outcome) {
                *node = linkNode(ctx_.link);
                if (ended) {
                    ended(outcome);
                }
            };
            return readDevice(reading, {ctx_.settingData, ctx_.deviceMode});
        },
        [this, node](const CommandOutcome& outcome) {
            if (outcome.done()) {
                keepReading(outcome, *node);
                reloadReportingFailure();
            } else {
                // The form may hold part of this read: it is no longer the last read's logger.
                lastReadNode_.clear();
            }
        });
}
