// Read Device: the read sequence and the form reload.
#include "app/main_dlg.h"
#include "commands/read_sequence.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"

void MainDlg::readDeviceSetting() {
    const std::optional<CommandOutcome> outcome =
        runCommand(WindowCommand::Read, [this](const CommandEnv& env) {
            return readDevice(env, {ctx_.settingData, ctx_.deviceMode});
        });
    if (outcome && outcome->done()) {
        reloadData();
    }
}

void MainDlg::readDeviceSettingViaHid() {
    const std::optional<CommandOutcome> outcome = runCommand(
        WindowCommand::Read,
        [this](const CommandEnv& env) {
            ctx_.link.hidDevice()->setcallback();
            return runReadSequence(env, LinkKind::Hid, {ctx_.settingData, ctx_.deviceMode});
        },
        JobSearch::UsesOpenLink);
    if (outcome && outcome->done()) {
        reloadData();
    }
}
