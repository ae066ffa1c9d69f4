#pragma once

#include <QApplication>
#include <functional>

// An application whose event loop survives a handler failure: the failure is written to
// standard error and the next event is handled.
class GuardedApplication final : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers one event; a failure that escapes it is written to standard error and counts as
// an event not handled.
bool deliverGuarded(const std::function<bool()>& deliver);
