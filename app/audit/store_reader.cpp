/*
 * Serves a queue of reads on one worker thread: read() and close() add to it under the mutex, and
 * run() takes from the front and queues each delivery to the receiver. The connection is a local
 * of run(), so it is opened, used and closed on that thread alone.
 */
#include "app/audit/store_reader.h"

#include <QMetaObject>

StoreReader::StoreReader(QObject& receiver, StoreLocation location)
    : receiver_(receiver), location_(std::move(location)) {}

StoreReader::~StoreReader() {
    {
        // The flag is set under the mutex, so the worker cannot miss it between testing its
        // condition and falling asleep.
        std::lock_guard lock(mutex_);
        reads_.clear();
        stopping_ = true;
    }
    asked_.notify_one();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void StoreReader::read(Read read) {
    {
        std::lock_guard lock(mutex_);
        reads_.push_back(std::move(read));
    }
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { run(); });
    }
    asked_.notify_one();
}

void StoreReader::close() {
    {
        std::lock_guard lock(mutex_);
        reads_.push_back(Read());
    }
    asked_.notify_one();
}

void StoreReader::run() {
    StoreForReading opened;
    for (;;) {
        Read read;
        {
            std::unique_lock lock(mutex_);
            asked_.wait(lock, [this] { return stopping_ || !reads_.empty(); });
            if (stopping_) {
                return;
            }
            read = std::move(reads_.front());
            reads_.pop_front();
        }
        if (!read) {
            opened = StoreForReading{};
            continue;
        }
        if (!opened.store) {
            opened = openStoreForReading(location_);
        }
        // The mutex is free by now, so the receiver's thread can ask for more while a slow read
        // runs.
        Delivery delivery = read(opened);
        if (opened.failure) {
            opened = StoreForReading{}; // tried again at the next read
        }
        QMetaObject::invokeMethod(&receiver_, std::move(delivery), Qt::QueuedConnection);
    }
}
