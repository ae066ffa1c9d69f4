#pragma once

#include "app/command_endings.h"
#include "commands/command_outcome.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

// How a window command ended: its outcome (none when nothing was sent because no logger was
// chosen), or what it raised.
struct CommandEnd {
    std::optional<CommandOutcome> outcome;
    QString failure; // what the command raised; empty when it raised nothing

    bool failed() const { return !failure.isEmpty(); }
};

// Runs the window's logger commands, one at a time, on a thread of their own, while the
// window's thread goes on handling its events: the window stays painted and answers the desktop
// through a search or a write. Starting a command returns at once; its end comes back to the
// window's thread as `commandEnded`. What a command needs of the window (a box, a field) it asks
// for with `onWindow`, which hands the task to the window's thread by a queued call and waits
// for it, so boxes appear at the same point of a command as before.
//
// The thread lives only while its command runs: at rest nothing waits or polls.
class CommandThread final : public QObject {
    Q_OBJECT

  public:
    using Job = std::function<std::optional<CommandOutcome>()>;

    // Lives on the window's thread, the thread it is made on.
    CommandThread() = default;
    CommandThread(const CommandThread&) = delete;
    CommandThread& operator=(const CommandThread&) = delete;
    // Stops a command still running, fails what it waits for on the window's thread, and
    // waits for its thread to end.
    ~CommandThread() override;

    // On the window's thread: starts `job`, the window command `command`, on the command
    // thread and returns. Not re-entered: while another command runs it does nothing and gives
    // false.
    bool start(WindowCommand command, Job job);

    // On the command thread: runs `task` on the window's thread and waits until it is done;
    // what it raises is raised here. Called from the window's thread itself, runs it at once.
    void onWindow(const std::function<void()>& task);

    // Whether a command runs now, from its start until its end is told. The window's thread.
    bool running() const { return running_; }

    // Asks the running command to stop at its next step (see stopRequested), for good: once
    // asked, every later command stops too. Any thread.
    void requestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

  signals:
    // On the window's thread, once the command's thread has ended.
    void commandEnded(WindowCommand command, const CommandEnd& end);

  private:
    // A task handed to the window's thread, and the promise of its being done.
    struct WindowTask {
        const std::function<void()>* task;
        std::promise<void> done;
    };

    // The command thread's body: `job`, then the end handed to the window's thread.
    void runJob(const Job& job);
    // The window's thread: runs the tasks the command thread handed over.
    void serveTasks();
    std::optional<WindowTask> takeTask();
    // The window's thread: joins the ended command thread and tells its end.
    void finish();
    bool onWindowThread() const;

    bool running_ = false;                        // the window's thread only
    WindowCommand command_ = WindowCommand::Read; // the window's thread only: the command that runs
    std::thread worker_;                          // started and joined on the window's thread
    std::atomic<bool> stopRequested_{false};

    std::mutex mutex_;
    std::deque<WindowTask> tasks_; // guarded by mutex_: handed over, not yet run
    CommandEnd end_;               // guarded by mutex_: set by the command thread as it ends
    bool windowGone_ = false;      // guarded by mutex_: no task is run on the window any more
};
