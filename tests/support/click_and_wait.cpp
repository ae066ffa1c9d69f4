#include "tests/support/click_and_wait.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// Far beyond any command's real duration here, even under a sanitizer: only a command that
// never ends meets it.
constexpr std::chrono::minutes commandTimeLimit{1};

} // namespace

std::optional<CommandEnd> clickAndWait(MainDlg& window, const std::function<void()>& click) {
    // A click while a command runs starts none: there is no end of its own to wait for.
    const bool runningBefore = window.commandThread().running();
    click();
    if (runningBefore) {
        return std::nullopt;
    }
    return waitForCommandEnd(window);
}

std::optional<CommandEnd> waitForCommandEnd(MainDlg& window) {
    CommandThread& commands = window.commandThread();
    if (!commands.running()) {
        return std::nullopt;
    }
    // The end is told by a queued call, so it cannot have come before the loop runs.
    std::optional<CommandEnd> ended;
    QEventLoop loop;
    QObject::connect(&commands, &CommandThread::commandEnded, &loop,
                     [&](WindowCommand /*command*/, const CommandEnd& end) {
                         ended = end;
                         loop.quit();
                     });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(commandTimeLimit);
    loop.exec();
    if (!ended) {
        ADD_FAILURE() << "the window's command did not end";
    }
    return ended;
}

std::optional<CommandEnd> clickAndWait(MainDlg& window, void (MainDlg::*handler)()) {
    return clickAndWait(window, [&window, handler] { (window.*handler)(); });
}
