// Entry point: the settings record, the window, and the event loop until the window closes.
#include "app/guarded_application.h"
#include "app/main_dlg.h"
#include "app/qt_dialogs.h"
#include "config/settings_record.h"
#include "seams/clock.h"
#include "seams/trace.h"

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);

    SETTINGDATA settingData;
    QString deviceMode;
    SystemClock clock;
    QtDialogs dialogs;
    Trace trace;

    MainDlg mainDlg(AppContext{settingData, deviceMode, clock, dialogs, trace});
    mainDlg.show();
    return 0;
}
