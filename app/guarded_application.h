#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <string>

// What the guard is told of each failure it caught.
using CaughtFailure = std::function<void(const std::string& what)>;

// An application whose event loop survives a handler failure: the failure is written to
// standard error and the next event is handled. Handlers and slots turn what can fail into an
// outcome themselves; the guard is the last resort for what one of them missed.
class GuardedApplication final : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;

    // Also tells `hook` of each failure caught (a test run fails on one); gives the hook it
    // replaces.
    CaughtFailure setOnCaught(CaughtFailure hook);

  private:
    CaughtFailure onCaught_;
};

// Delivers one event; a failure that escapes it is written to standard error, told to
// `caught` when set, and counts as an event not handled.
bool deliverGuarded(const std::function<bool()>& deliver, const CaughtFailure& caught = {});

// Writes a failure that a handler or a window command met, and that the window shows no box
// for, to standard error, as the guard writes what it caught.
void reportHandlerFailure(const QString& what);
