#pragma once

#include <vector>

class QAbstractButton;

// An integer that carries the state of radio or check buttons. Setting it from code updates
// the buttons without running their click handlers; a click by the user updates it.
// A value that no bound radio button carries leaves every radio button unselected.
class ControlVariable {
  public:
    int get() const { return value_; }
    void set(int value);

    // The radio button shows as selected while the variable holds `value`.
    void bindRadio(QAbstractButton* button, int value);
    // The check button is ticked while the variable holds 1.
    void bindCheck(QAbstractButton* button);

  private:
    void showValue();

    int value_ = 0;
    std::vector<std::pair<QAbstractButton*, int>> radios_;
    std::vector<QAbstractButton*> checks_;
};
