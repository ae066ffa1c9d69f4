#include "app/main_dlg.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

MainDlg::MainDlg(AppContext context) : ctx_(context) {
    buildWindow();
}

MainDlg::~MainDlg() = default;

QPoint MainDlg::centredTopLeft(QSize screenSize) {
    // Integer division truncates toward zero, as the placement rule wants for small screens.
    return {(screenSize.width() - windowSize.width()) / 2,
            (screenSize.height() - windowSize.height()) / 2};
}

void MainDlg::show() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    present(screen != nullptr ? screen->size() : windowSize);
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
