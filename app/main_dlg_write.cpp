// Save to Device: the input checks, then the write sequence and the form reload.
#include "app/main_dlg.h"
#include "commands/write_sequence.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"

void MainDlg::saveDeviceSetting() {
    if (!checkInputData()) {
        return;
    }
    const BusyCursor::Scope busy(busyCursor_);
    if (writeDevice(commandEnv(WindowCommand::Write), {ctx_.settingData, ctx_.deviceMode}).done()) {
        reloadData();
    }
}

void MainDlg::saveDeviceSettingViaHid() {
    const BusyCursor::Scope busy(busyCursor_);
    ctx_.link.hidDevice()->setcallback();
    if (runWriteSequence(commandEnv(WindowCommand::Write), LinkKind::Hid,
                         {ctx_.settingData, ctx_.deviceMode})
            .done()) {
        reloadData();
    }
}
