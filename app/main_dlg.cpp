/*
 * Sets up the window, places it on the screen and runs its event loop. The constructor builds the
 * controls, present shows and fills the form, and show adds the optional template and the loop
 * around it. The two controlVariable overloads share one lookup table from names to members.
 */
#include "app/main_dlg.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <stdexcept>
#include <utility>

namespace {

AppContext withDialogs(const AppContext& context, Dialogs& dialogs) {
    return {context.settingData, context.deviceMode, context.clock,   dialogs,
            context.trace,       context.link,       context.secrets, context.audit};
}

} // namespace

// Members are initialised in the header's declaration order, and each of these uses the one before
// it: the cursor needs rootDlg, the boxes the cursor, ctx_ the boxes. Moving a declaration could
// hand over an object not yet built.
MainDlg::MainDlg(AppContext context)
    : rootDlg(std::make_unique<QWidget>()), busyCursor_(*rootDlg),
      windowDialogs_(context.dialogs, busyCursor_), ctx_(withDialogs(context, windowDialogs_)) {
    buildWindow();
}

// Defined here because destroying the unique_ptr to QTimer needs the full type, which the header
// only declares.
MainDlg::~MainDlg() = default;

ControlVariable& MainDlg::controlVariable(QStringView name) {
    // The cast is sound because this overload runs only on a non-const window.
    return const_cast<ControlVariable&>(std::as_const(*this).controlVariable(name));
}

const ControlVariable& MainDlg::controlVariable(QStringView name) const {
    static constexpr std::pair<const char16_t*, ControlVariable MainDlg::*> controlVariables[] = {
        {u"temperatureStyle", &MainDlg::temperatureStyle},
        {u"chbtKeyStopEnable", &MainDlg::chbtKeyStopEnable},
        {u"startMode", &MainDlg::startMode},
        {u"chbth2", &MainDlg::chbth2},
        {u"chbth1", &MainDlg::chbth1},
        {u"chbtl1", &MainDlg::chbtl1},
        {u"chbtl2", &MainDlg::chbtl2},
    };
    for (const auto& [variableName, variable] : controlVariables) {
        if (name == QStringView(variableName)) {
            return this->*variable;
        }
    }
    throw std::logic_error("the window has no control variable named \"" +
                           name.toString().toStdString() + "\"");
}

// A 1920 by 1080 screen gives (510, 290); 800 by 600 gives (-50, 50), the left edge off the
// screen.
QPoint MainDlg::centredTopLeft(QSize screenSize) {
    // Integer division truncates toward zero, as the placement rule wants for small screens.
    return {(screenSize.width() - windowSize.width()) / 2,
            (screenSize.height() - windowSize.height()) / 2};
}

void MainDlg::show(const QString& templateAtStart) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window's own size stands in, which places it at (0, 0).
    present(screen != nullptr ? screen->size() : windowSize);
    if (!templateAtStart.isEmpty()) {
        loadTemplateAtStart(templateAtStart);
    }
    // The window ends the program itself: closed while a command runs, once that has ended.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    endsProgram_ = true;
    QApplication::exec();
}

void MainDlg::present(QSize screenSize) {
    rootDlg->move(centredTopLeft(screenSize));
    rootDlg->resize(windowSize);
    rootDlg->show();
    sayUnreadableSettings();
    endAbandonedRecords();
    preload();
    startUpdateTimeThread();
    changeRuleEnableh1();
    changeRuleEnablel1();
}
