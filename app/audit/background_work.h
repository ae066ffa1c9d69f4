#pragma once

#include <QObject>
#include <functional>
#include <thread>

// One piece of work at a time on a thread of its own, so that the window's thread goes on
// painting and answering the desktop meanwhile. The work gives back what is to be done with its
// result, and that runs on the thread of `receiver` (the window's) by a queued call. A receiver
// that is gone by then gets nothing; the destructor waits for work still running.
class BackgroundWork {
  public:
    // What to do on the receiver's thread once the work is done.
    using Delivery = std::function<void()>;

    explicit BackgroundWork(QObject& receiver) : receiver_(receiver) {}
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    ~BackgroundWork();

    // On the receiver's thread: starts `work` and returns. While other work runs it does
    // nothing and gives false.
    bool start(std::function<Delivery()> work);

    // From a start until its delivery has run. The receiver's thread.
    bool running() const { return running_; }

  private:
    void deliver(const Delivery& delivery);

    QObject& receiver_;
    std::thread worker_; // started and joined on the receiver's thread
    bool running_ = false;
};
