#include "app/busy_cursor.h"

#include <QWidget>

BusyCursor::Scope::Scope(BusyCursor& cursor) : cursor_(cursor) {
    ++cursor_.busyScopes_;
    cursor_.show();
}

BusyCursor::Scope::~Scope() {
    --cursor_.busyScopes_;
    cursor_.show();
}

BusyCursor::Pause::Pause(BusyCursor& cursor) : cursor_(cursor) {
    ++cursor_.pauses_;
    cursor_.show();
}

BusyCursor::Pause::~Pause() {
    --cursor_.pauses_;
    cursor_.show();
}

// The cursor belongs to the window alone: boxes are windows of their own and keep the normal
// pointer, and no application-wide cursor outlives the window.
void BusyCursor::show() {
    if (busy()) {
        window_.setCursor(Qt::WaitCursor);
    } else {
        window_.unsetCursor();
    }
}
