/*
 * Runs one piece of work on a thread of its own and queues its result to the receiver's thread,
 * where deliver() joins the finished thread before the delivery runs.
 */
#include "app/audit/background_work.h"

#include <QMetaObject>

BackgroundWork::~BackgroundWork() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool BackgroundWork::start(std::function<Delivery()> work) {
    if (running_) {
        return false;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    running_ = true;
    worker_ = std::thread([this, work = std::move(work)] {
        Delivery delivery = work();
        QMetaObject::invokeMethod(
            &receiver_, [this, delivery = std::move(delivery)] { deliver(delivery); },
            Qt::QueuedConnection);
    });
    return true;
}

void BackgroundWork::deliver(const Delivery& delivery) {
    worker_.join();
    // Cleared before the delivery runs, so that the delivery may itself start the next work.
    running_ = false;
    delivery();
}
