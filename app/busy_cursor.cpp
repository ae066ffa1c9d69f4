#include "app/busy_cursor.h"

#include <QWidget>

// The cursor belongs to the window alone: boxes are windows of their own and keep the normal
// pointer, and no application-wide cursor outlives the window.
void BusyCursor::show() {
    if (busy()) {
        window_.setCursor(Qt::WaitCursor);
    } else {
        window_.unsetCursor();
    }
}
