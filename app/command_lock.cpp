/*
 * Blocks a window's input for as long as a CommandLock lives. The constructor disables the push
 * buttons and window actions that are enabled, notes them, and puts an event filter on the
 * application; the destructor removes the filter and enables the noted ones again. Other events,
 * such as paints and timers, pass the filter, so the window keeps drawing.
 */
#include "app/command_lock.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Swallows the user's input to `window` and the widgets inside it.
class FormInputFilter final : public QObject {
  public:
    explicit FormInputFilter(QWidget& window) : window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isUserInput(event->type()) || !watched->isWidgetType()) {
            return false;
        }
        const auto* widget = static_cast<QWidget*>(watched);
        // isAncestorOf looks only within one window, so a dialog whose parent is this window keeps
        // its input.
        return widget == &window_ || window_.isAncestorOf(widget);
    }

  private:
    QWidget& window_;
};

} // namespace

CommandLock::CommandLock(QWidget& window)
    : inputFilter_(std::make_unique<FormInputFilter>(window)) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        // A button that was already disabled is not noted, so the destructor leaves it disabled.
        if (button->isEnabled()) {
            button->setEnabled(false);
            disabledButtons_.emplace_back(button);
        }
    }
    for (QAction* action : window.actions()) {
        if (action->isEnabled()) {
            action->setEnabled(false);
            disabledActions_.emplace_back(action);
        }
    }
    QCoreApplication::instance()->installEventFilter(inputFilter_.get());
}

CommandLock::~CommandLock() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(inputFilter_.get());
    }
    // A QPointer turns null when its object is deleted, so an action destroyed during the command
    // is skipped.
    for (const QPointer<QAction>& action : disabledActions_) {
        if (action) {
            action->setEnabled(true);
        }
    }
    for (const QPointer<QWidget>& button : disabledButtons_) {
        if (button) {
            button->setEnabled(true);
        }
    }
}
