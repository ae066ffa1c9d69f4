// Entry point: the settings record, the window, and the event loop until the window closes.
// "kelvane-config-tool FILE" starts the window with the template FILE loaded.
// With KELVANE_SIMULATE=N in the environment the window talks to N simulated loggers, paced by
// the real clock, in place of USB. The window speaks the desktop's language (Russian, Chinese,
// otherwise English); KELVANE_LANGUAGE=ru, zh_CN or en sets it for one run.
#include "app/data_folder_notice.h"
#include "app/guarded_application.h"
#include "app/main_dlg.h"
#include "app/qt_dialogs.h"
#include "app/start_arguments.h"
#include "app/window_fonts.h"
#include "app/window_translations.h"
#include "backend/device_backend.h"
#include "files/data_folder_move.h"
#include "link/connection_manager.h"
#include "seams/data_folders.h"
#include "seams/trace.h"
#include "secrets/secret_box.h"
#include "settings/settings_record.h"
#include "sim/paced_simulation.h"

#include <QIcon>
#include <QLocale>
#include <QTimer>
#include <cstdio>

namespace {

// The simulated loggers KELVANE_SIMULATE asks for; none when it is unset, and none, said on
// standard error, when its value is not a count.
BackendRequest backendFromEnvironment() {
    BackendRequest request;
    const QString value = qEnvironmentVariable("KELVANE_SIMULATE");
    if (value.isEmpty()) {
        return request;
    }
    request.simulated = simulatedLoggerCount(value);
    if (!request.simulated) {
        std::fprintf(stderr,
                     "kelvane-config-tool: KELVANE_SIMULATE takes a count from 1 to %d (it is "
                     "\"%s\"); the window talks to the USB devices\n",
                     PacedSimulation::kMaxLoggers, qPrintable(value));
    }
    return request;
}

} // namespace

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    useSystemInterfaceFonts();
    // Before the window is made: it takes its texts as it builds its controls.
    const WindowTranslations translations(
        pickWindowLanguage(QLocale::system().uiLanguages(),
                           qEnvironmentVariable(languageOverrideVariable)),
        translationFolders());
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVANE_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral(KELVANE_APP_ID), QIcon(QStringLiteral(":/icons/" KELVANE_APP_ID ".png"))));

    // Before anything opens the user's files: those an earlier version kept elsewhere move to
    // where they are looked for.
    const DataFolders dataFolders = DataFolders::ofThisUser();
    const std::vector<DataFolderMove> moves =
        moveEarlierDataFiles(dataFolders.earlier, dataFolders.current);

    SETTINGDATA settingData;
    QString deviceMode;
    const std::unique_ptr<DeviceBackend> devices = makeBackend(backendFromEnvironment());
    QtDialogs dialogs;
    Trace trace;
    ConnectionManager link(devices->hid(), devices->serial(), devices->clock(), trace);
    SecretBox secrets;
    const WindowAudit audit = WindowAudit::ofThisUser();

    MainDlg mainDlg(AppContext{settingData, deviceMode, devices->clock(), dialogs, trace, link,
                               secrets, audit});
    // Said once the window is on screen.
    QTimer::singleShot(0, mainDlg.rootDlg.get(),
                       [&dialogs, &moves] { sayDataFolderMoves(dialogs, moves); });
    mainDlg.show(templateArgument(QCoreApplication::arguments()));
    return 0;
}
