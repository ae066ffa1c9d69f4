/*
 * Maps a control state onto Qt's enabled flag and, for line edits alone, the read-only flag.
 */
#include "app/control_state.h"

#include <QLineEdit>

void setControlState(QWidget* control, ControlState state) {
    control->setEnabled(state != ControlState::Disabled);
    if (auto* entry = qobject_cast<QLineEdit*>(control)) {
        entry->setReadOnly(state == ControlState::ReadOnly);
    }
}
