#include "app/control_state.h"

#include <QLineEdit>

void setControlState(QWidget* control, ControlState state) {
    control->setEnabled(state != ControlState::Disabled);
    if (auto* entry = qobject_cast<QLineEdit*>(control)) {
        entry->setReadOnly(state == ControlState::ReadOnly);
    }
}

ControlState controlState(const QWidget* control) {
    if (!control->isEnabled()) {
        return ControlState::Disabled;
    }
    if (const auto* entry = qobject_cast<const QLineEdit*>(control); entry && entry->isReadOnly()) {
        return ControlState::ReadOnly;
    }
    return ControlState::Normal;
}
