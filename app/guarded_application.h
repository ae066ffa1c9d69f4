#pragma once

#include <QApplication>

// An application whose event loop survives a handler failure: the failure is written to
// standard error and the next event is handled.
class GuardedApplication final : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Writes a failure that escaped a handler to standard error.
void reportEscapedFailure(const char* what);
