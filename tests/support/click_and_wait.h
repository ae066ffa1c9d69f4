#pragma once

#include "app/main_dlg.h"

#include <functional>
#include <optional>

// Clicks and waits as a user would: runs `click` (a handler of `window`, a click on one of its
// buttons, one of its actions) and, when that started a logger command, handles the window's
// events (the command moving the virtual clock on as it waits) until the command's end signal.
// Gives the command's end, or none when the click started no command. A command that has not
// ended after a minute of real time fails the test.
std::optional<CommandEnd> clickAndWait(MainDlg& window, const std::function<void()>& click);
std::optional<CommandEnd> clickAndWait(MainDlg& window, void (MainDlg::*handler)());

// The waiting half of clickAndWait: until the end signal of the command that runs now; none
// when none runs.
std::optional<CommandEnd> waitForCommandEnd(MainDlg& window);
