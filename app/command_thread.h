#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class QAbstractEventDispatcher;

// Runs the window's logger commands, one at a time, on a thread of their own, while the
// window's thread keeps handling its events: the window stays painted and answers the desktop
// through a search or a write. What a command needs of the window (a box, a field) it asks
// for with `onWindow`, which runs on the window's thread while the command waits, so boxes
// appear at the same point of a command as before.
//
// The thread lives only while its command runs: at rest nothing waits or polls.
class CommandThread {
  public:
    CommandThread() = default;
    CommandThread(const CommandThread&) = delete;
    CommandThread& operator=(const CommandThread&) = delete;
    ~CommandThread() = default;

    // On the window's thread: runs `command` on the command thread and handles the window's
    // events until it has ended; then gives back what it raised, if anything. Not re-entered:
    // a `run` while another runs does nothing and gives false.
    bool run(const std::function<void()>& command);

    // On the command thread: runs `task` on the window's thread and waits until it is done;
    // what it raises is raised here. Called from the window's thread itself, runs it at once.
    void onWindow(const std::function<void()>& task);

    // Whether a command runs now.
    bool running() const { return running_; }

    // Asks the running command to stop at its next step (see stopRequested), for good: once
    // asked, every later command stops too. Any thread.
    void requestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

  private:
    // The window's thread: runs a task the command handed over, if one waits.
    bool serveTask();
    // Wakes the window's thread from its wait for events.
    void wakeWindow();

    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};

    std::mutex mutex_;
    std::condition_variable taskDone_;
    const std::function<void()>* task_ = nullptr;      // guarded by mutex_: the task handed over
    std::exception_ptr taskFailure_;                   // guarded by mutex_: what it raised
    bool taskFinished_ = false;                        // guarded by mutex_
    bool commandFinished_ = false;                     // guarded by mutex_
    std::thread::id commandThread_;                    // guarded by mutex_
    QAbstractEventDispatcher* windowEvents_ = nullptr; // set before the command thread starts
};
