// The window's command menu: a context menu on the window background and two keyboard
// shortcuts, which reach the template and maintenance commands whose buttons are not on
// screen; the maintenance commands' entries come from their rows; then the audit trail's reader,
// where the build keeps one. The placed controls stay as they are.
#include "app/main_dlg.h"
#include "commands/maintenance_commands.h"
#include "seams/dialogs.h"
#include "ui_text/language.h"
#include "ui_text/tool_version.h"

#include <QAction>
#include <QWidget>

namespace {

QAction* addCommand(QWidget* window, const QString& objectName, const QString& text,
                    std::function<void()> handler, const QKeySequence& shortcut = {}) {
    auto* action = new QAction(text, window);
    action->setObjectName(objectName);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    QObject::connect(action, &QAction::triggered, window, std::move(handler));
    window->addAction(action);
    return action;
}

void addSeparator(QWidget* window) {
    auto* separator = new QAction(window);
    separator->setSeparator(true);
    window->addAction(separator);
}

} // namespace

void MainDlg::buildCommandMenu() {
    QWidget* window = rootDlg.get();
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    addCommand(
        window, "actionLoadTemplate", tr("Load Template…"), [this] { loadTemplate(); },
        QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(
        window, "actionSaveTemplate", tr("Save Template…"), [this] { saveTemplate(); },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    addSeparator(window);
    for (const MaintenanceCommand& command : maintenanceCommands()) {
        addCommand(window, command.actionName, shownText(command.actionText), [this, &command] {
            if (command.windowQuestion.isEmpty() ||
                confirmCommand(shownText(command.windowQuestion))) {
                runMaintenance(command.id);
            } else {
                recordDeclined(command);
            }
        });
    }
    addSeparator(window);
#ifdef KELVANE_AUDIT_TRAIL
    addCommand(window, "actionAuditTrail", tr("Audit trail…"), [this] { showAuditTrail(); });
    addSeparator(window);
#endif
    addCommand(window, "actionAbout", tr("About Kelvane config tool…"), [this] { showAbout(); });
}

void MainDlg::showAbout() {
    ctx_.dialogs.showInfo(
        tr("About Kelvane config tool"),
        tr("Kelvane config tool %1\n\n"
           "Reads and writes the settings of a USB temperature and humidity data logger.\n\n"
           "Licence: MIT\n"
           "Home page: %2\n"
           "Report a fault: %3")
            .arg(toolVersion(), toolHomePage(), toolFaultReports()));
}

bool MainDlg::confirmCommand(const QString& question) {
    // Enter must not change a logger: No is the default answer.
    return ctx_.dialogs.askYesNo(getString("HINT"), question, Dialogs::DefaultAnswer::No);
}
