#include "app/guarded_application.h"

#include <cstdio>
#include <exception>

void reportEscapedFailure(const char* what) {
    std::fprintf(stderr, "Unhandled failure in an event handler: %s\n", what);
    std::fflush(stderr);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        reportEscapedFailure(failure.what());
    } catch (...) {
        reportEscapedFailure("unknown failure");
    }
    return false;
}
