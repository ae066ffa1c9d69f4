/*
 * Runs a job on a std::thread and carries its requests and its end back to the thread this object
 * lives on. start launches runJob; within the job, onWindow queues a task and blocks until
 * serveTasks has run it. When the job returns or throws, runJob stores the end and queues finish,
 * which joins the thread and emits the signal. One mutex guards the task queue, the stored end and
 * the window-gone flag.
 */
#include "app/command_thread.h"

#include <QThread>
#include <exception>
#include <stdexcept>
#include <utility>

namespace {

// What a command learns when the window goes away while the command waits for it.
std::exception_ptr windowGoneFailure() {
    return std::make_exception_ptr(
        std::runtime_error("the window is gone; the command cannot ask it anything"));
}

QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& raised) {
        const QString what = QString::fromUtf8(raised.what());
        // CommandEnd::failed() reads an empty text as no failure, so a fixed text replaces it.
        return what.isEmpty() ? QStringLiteral("unknown failure") : what;
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

CommandThread::~CommandThread() {
    requestStop();
    std::deque<WindowTask> abandoned;
    {
        // onWindow checks the flag under the same mutex, so a task is either in the swapped queue
        // or refused. Failing the queued ones wakes a job that waits for them; otherwise the join
        // below would never return.
        const std::lock_guard lock(mutex_);
        windowGone_ = true;
        abandoned.swap(tasks_);
    }
    for (WindowTask& waiting : abandoned) {
        waiting.done.set_exception(windowGoneFailure());
    }
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool CommandThread::start(WindowCommand command, Job job) {
    if (running_) {
        return false;
    }
    running_ = true;
    command_ = command;
    worker_ = std::thread([this, job = std::move(job)] { runJob(job); });
    return true;
}

void CommandThread::runJob(const Job& job) {
    CommandEnd end;
    try {
        end.outcome = job();
    } catch (...) {
        end.failure = failureText(std::current_exception());
    }
    {
        const std::lock_guard lock(mutex_);
        end_ = std::move(end);
        // The destructor is already waiting to join, so no finish is queued and the end is
        // dropped.
        if (windowGone_) {
            return;
        }
    }
    // The window lives on at least until this thread is joined.
    QMetaObject::invokeMethod(
        this, [this] { finish(); }, Qt::QueuedConnection);
}

void CommandThread::onWindow(const std::function<void()>& task) {
    if (onWindowThread()) {
        task();
        return;
    }
    std::future<void> done;
    {
        const std::lock_guard lock(mutex_);
        if (windowGone_) {
            std::rethrow_exception(windowGoneFailure());
        }
        // Only the task's address is kept; it stays valid because the caller blocks until the task
        // has run or been failed. The future is taken under the lock, before the window's thread
        // can remove the entry.
        WindowTask& handed = tasks_.emplace_back(WindowTask{&task, {}});
        done = handed.done.get_future();
    }
    QMetaObject::invokeMethod(
        this, [this] { serveTasks(); }, Qt::QueuedConnection);
    done.get();
}

void CommandThread::serveTasks() {
    // One call may serve several queued tasks, and a later call then finds the queue empty.
    // takeTask releases the mutex before the task runs, so others can still queue while a box is
    // open.
    while (std::optional<WindowTask> handed = takeTask()) {
        try {
            (*handed->task)();
            handed->done.set_value();
        } catch (...) {
            handed->done.set_exception(std::current_exception());
        }
    }
}

std::optional<CommandThread::WindowTask> CommandThread::takeTask() {
    const std::lock_guard lock(mutex_);
    if (tasks_.empty()) {
        return std::nullopt;
    }
    WindowTask handed = std::move(tasks_.front());
    tasks_.pop_front();
    return handed;
}

void CommandThread::finish() {
    // The command thread's last act was to ask for this call: the join is its exit.
    worker_.join();
    CommandEnd end;
    {
        const std::lock_guard lock(mutex_);
        end = std::exchange(end_, {});
    }
    // Cleared before the signal, so a slot can start the next command at once.
    running_ = false;
    emit commandEnded(command_, end);
}

bool CommandThread::onWindowThread() const {
    return QThread::currentThread() == thread();
}
