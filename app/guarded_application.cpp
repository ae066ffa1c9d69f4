/*
 * Catches exceptions that escape event handlers before they reach Qt's event loop. notify wraps
 * the delivery in deliverGuarded, which writes the failure to stderr, calls the hook if one is
 * set, and lets the application go on.
 */
#include "app/guarded_application.h"

#include <cstdio>
#include <exception>
#include <utility>

namespace {

void reportEscapedFailure(const char* what) {
    std::fprintf(stderr, "Unhandled failure in an event handler: %s\n", what);
    std::fflush(stderr);
}

void reportCaught(const char* what, const CaughtFailure& caught) {
    reportEscapedFailure(what);
    if (caught) {
        caught(what);
    }
}

} // namespace

bool deliverGuarded(const std::function<bool()>& deliver, const CaughtFailure& caught) {
    try {
        return deliver();
    } catch (const std::exception& failure) {
        reportCaught(failure.what(), caught);
    } catch (...) {
        reportCaught("unknown failure", caught);
    }
    // An event whose handler threw is reported to the sender as not handled.
    return false;
}

void reportHandlerFailure(const QString& what) {
    reportEscapedFailure(what.toUtf8().constData());
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return deliverGuarded([&] { return QApplication::notify(receiver, event); }, onCaught_);
}

// Gives back the previous hook, so a caller can put it back later.
CaughtFailure GuardedApplication::setOnCaught(CaughtFailure hook) {
    return std::exchange(onCaught_, std::move(hook));
}
