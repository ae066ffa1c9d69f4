#include "app/guarded_application.h"

#include <cstdio>
#include <exception>

namespace {
void reportEscapedFailure(const char* what) {
    std::fprintf(stderr, "Unhandled failure in an event handler: %s\n", what);
    std::fflush(stderr);
}

} // namespace

bool deliverGuarded(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::exception& failure) {
        reportEscapedFailure(failure.what());
    } catch (...) {
        reportEscapedFailure("unknown failure");
    }
    return false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}
