#pragma once

#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QObject;
class QWidget;

// The window while one of its logger commands runs: its buttons and command actions are
// disabled, their shortcuts with them, so that no second command can start and the user sees
// that none can; the form takes no clicks, keys or wheel turns, so its entries cannot change
// under the command. The window's own boxes are windows of their own and take input as
// always. Everything is put back as it was on every way out.
class CommandLock {
  public:
    explicit CommandLock(QWidget& window);
    ~CommandLock();
    CommandLock(const CommandLock&) = delete;
    CommandLock& operator=(const CommandLock&) = delete;

  private:
    std::vector<QPointer<QWidget>> disabledButtons_;
    std::vector<QPointer<QAction>> disabledActions_;
    std::unique_ptr<QObject> inputFilter_;
};
