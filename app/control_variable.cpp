/*
 * Keeps one integer and its bound buttons in step: a click sets the integer, and showValue then
 * sets the checks from it. setChecked does not emit clicked, so this does not loop.
 */
#include "app/control_variable.h"

#include <QAbstractButton>

void ControlVariable::set(int value) {
    value_ = value;
    showValue();
}

void ControlVariable::bindRadio(QAbstractButton* button, int value) {
    button->setCheckable(true);
    // With auto-exclusion Qt would keep one button checked, and a value that none carries could
    // not be shown.
    button->setAutoExclusive(false);
    radios_.emplace_back(button, value);
    QObject::connect(button, &QAbstractButton::clicked, button, [this, value] { set(value); });
    showValue();
}

void ControlVariable::bindCheck(QAbstractButton* button) {
    button->setCheckable(true);
    checks_.push_back(button);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [this](bool checked) { set(checked ? 1 : 0); });
    showValue();
}

void ControlVariable::showValue() {
    for (const auto& [button, value] : radios_) {
        button->setChecked(value == value_);
    }
    for (QAbstractButton* button : checks_) {
        button->setChecked(value_ == 1);
    }
}
