// Handlers whose commands are not built yet.
#include "app/main_dlg.h"

std::optional<int> MainDlg::getimezoneIdex(const QString&) {
    return std::nullopt;
}
void MainDlg::loadTemplate() {}
bool MainDlg::checkInputData() {
    return false;
}
void MainDlg::saveTemplate() {}
void MainDlg::regeneratePDF() {}
void MainDlg::resetDevice() {}
void MainDlg::restoreDevice() {}
void MainDlg::readDeviceSettingViaHid() {}
void MainDlg::readDeviceSetting() {}
void MainDlg::saveDeviceSettingViaHid() {}
void MainDlg::saveDeviceSetting() {}
