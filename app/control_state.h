#pragma once

class QWidget;

// The three states of a control: the user may edit it; may only select and copy its text
// (a read-only list lets the user pick among its entries, with no typing); or it is greyed.
enum class ControlState { Normal, ReadOnly, Disabled };

void setControlState(QWidget* control, ControlState state);
