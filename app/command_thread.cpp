#include "app/command_thread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <utility>

bool CommandThread::run(const std::function<void()>& command) {
    if (running_.exchange(true)) {
        return false;
    }
    windowEvents_ = QAbstractEventDispatcher::instance();
    {
        const std::lock_guard lock(mutex_);
        commandFinished_ = false;
    }
    std::exception_ptr failure;
    std::thread worker([this, &command, &failure] {
        {
            const std::lock_guard lock(mutex_);
            commandThread_ = std::this_thread::get_id();
        }
        try {
            command();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            commandFinished_ = true;
            commandThread_ = {};
        }
        wakeWindow();
    });
    while (true) {
        if (serveTask()) {
            continue;
        }
        {
            const std::lock_guard lock(mutex_);
            if (commandFinished_) {
                break;
            }
        }
        // Returns once an event was handled or the command thread woke it.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    running_ = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
    return true;
}

void CommandThread::onWindow(const std::function<void()>& task) {
    std::unique_lock lock(mutex_);
    if (std::this_thread::get_id() != commandThread_) {
        lock.unlock();
        task();
        return;
    }
    task_ = &task;
    taskFinished_ = false;
    lock.unlock();
    wakeWindow();
    lock.lock();
    taskDone_.wait(lock, [this] { return taskFinished_; });
    const std::exception_ptr failure = std::exchange(taskFailure_, nullptr);
    lock.unlock();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool CommandThread::serveTask() {
    const std::function<void()>* task = nullptr;
    {
        const std::lock_guard lock(mutex_);
        task = std::exchange(task_, nullptr);
    }
    if (task == nullptr) {
        return false;
    }
    std::exception_ptr failure;
    try {
        (*task)();
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        taskFailure_ = failure;
        taskFinished_ = true;
    }
    taskDone_.notify_all();
    return true;
}

void CommandThread::wakeWindow() {
    if (windowEvents_ != nullptr) {
        windowEvents_->wakeUp();
    }
}
