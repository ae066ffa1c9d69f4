#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

// A point that several loggers' threads reach, each from a simulated logger's hook: `then` runs
// once `count` of them have arrived, on the last one's thread, and each waits there until it
// has run (for at most a generous while, so that a fault fails the test rather than hang it).
// So what `then` does comes after every logger reached the point and before any goes on.
class Rendezvous {
  public:
    Rendezvous(int count, std::function<void()> then) : count_(count), then_(std::move(then)) {}

    void arrive() {
        std::unique_lock lock(mutex_);
        if (++arrived_ == count_) {
            then_();
            done_ = true;
            passed_.notify_all();
            return;
        }
        if (arrived_ > count_) {
            return;
        }
        if (!passed_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) {
            ADD_FAILURE() << arrived_ << " of " << count_ << " loggers reached the point";
        }
    }

  private:
    int count_;
    std::function<void()> then_;
    std::mutex mutex_;
    std::condition_variable passed_;
    int arrived_ = 0;
    bool done_ = false;
};
