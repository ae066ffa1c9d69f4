// Entry point: the settings record, the window, and the event loop until the window closes.
#include "app/guarded_application.h"
#include "app/main_dlg.h"
#include "app/qt_dialogs.h"
#include "app/window_fonts.h"
#include "config/secret_box.h"
#include "config/settings_record.h"
#include "link/connection_manager.h"
#include "link/hidapi_platform.h"
#include "link/system_serial_platform.h"
#include "seams/clock.h"
#include "seams/trace.h"

#include <QIcon>

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    useSystemInterfaceFonts();
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVANE_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral(KELVANE_APP_ID), QIcon(QStringLiteral(":/icons/" KELVANE_APP_ID ".png"))));

    SETTINGDATA settingData;
    QString deviceMode;
    SystemClock clock;
    QtDialogs dialogs;
    Trace trace;
    HidapiPlatform hidPlatform;
    SystemSerialPlatform serialPlatform;
    ConnectionManager link(hidPlatform, serialPlatform, clock, trace);
    SecretBox secrets;

    MainDlg mainDlg(AppContext{settingData, deviceMode, clock, dialogs, trace, link, secrets});
    mainDlg.show();
    return 0;
}
