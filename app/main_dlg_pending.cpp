// Handlers whose commands are not built yet.
#include "app/main_dlg.h"

void MainDlg::regeneratePDF() {}
void MainDlg::resetDevice() {}
void MainDlg::restoreDevice() {}
void MainDlg::saveDeviceSettingViaHid() {}
void MainDlg::saveDeviceSetting() {}
