#include "app/main_dlg.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

AppContext withDialogs(const AppContext& context, Dialogs& dialogs) {
    return {context.settingData, context.deviceMode, context.clock,  dialogs,
            context.trace,       context.link,       context.secrets};
}

} // namespace

MainDlg::MainDlg(AppContext context)
    : rootDlg(std::make_unique<QWidget>()), busyCursor_(*rootDlg),
      windowDialogs_(context.dialogs, busyCursor_), ctx_(withDialogs(context, windowDialogs_)) {
    buildWindow();
}

MainDlg::~MainDlg() = default;

QPoint MainDlg::centredTopLeft(QSize screenSize) {
    // Integer division truncates toward zero, as the placement rule wants for small screens.
    return {(screenSize.width() - windowSize.width()) / 2,
            (screenSize.height() - windowSize.height()) / 2};
}

void MainDlg::show(const QString& templateAtStart) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    present(screen != nullptr ? screen->size() : windowSize);
    if (!templateAtStart.isEmpty()) {
        loadTemplateAtStart(templateAtStart);
    }
    QApplication::exec();
}

void MainDlg::present(QSize screenSize) {
    rootDlg->move(centredTopLeft(screenSize));
    rootDlg->resize(windowSize);
    rootDlg->show();
    preload();
    startUpdateTimeThread();
    changeRuleEnableh1();
    changeRuleEnablel1();
}
