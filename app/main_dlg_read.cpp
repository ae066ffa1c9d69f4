// Read Device: the read sequence and the form reload.
#include "app/main_dlg.h"
#include "commands/read_sequence.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"

void MainDlg::readDeviceSetting() {
    const BusyCursor::Scope busy(busyCursor_);
    if (readDevice(commandEnv(WindowCommand::Read), {ctx_.settingData, ctx_.deviceMode}).done()) {
        reloadData();
    }
}

void MainDlg::readDeviceSettingViaHid() {
    const BusyCursor::Scope busy(busyCursor_);
    ctx_.link.hidDevice()->setcallback();
    if (runReadSequence(commandEnv(WindowCommand::Read), LinkKind::Hid,
                        {ctx_.settingData, ctx_.deviceMode})
            .done()) {
        reloadData();
    }
}
