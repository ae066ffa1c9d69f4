#pragma once

#include "audit/store_location.h"
#include "audit_view/store_for_reading.h"

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Reads one store on a thread of its own, one read after another in the order asked, through
// one connection that stays open from the first read until close(). Each read gives back what
// is to be done with its result, and that runs on the thread of `receiver` (the window's) by a
// queued call. An SQLite file that is not there is looked for again at each read.
class StoreReader {
  public:
    using Delivery = std::function<void()>;
    using Read = std::function<Delivery(StoreForReading& store)>;

    StoreReader(QObject& receiver, StoreLocation location);
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;
    // Drops the reads not begun, waits for the one running and closes the connection.
    ~StoreReader();

    // On the receiver's thread: asks for `read` after those asked before.
    void read(Read read);
    // On the receiver's thread: closes the connection after the reads asked before, each of
    // which still delivers; the next read opens it again.
    void close();

  private:
    void run();

    QObject& receiver_;
    const StoreLocation location_;
    std::mutex mutex_;
    std::condition_variable asked_;
    std::deque<Read> reads_; // a read that is empty closes the connection
    bool stopping_ = false;
    std::thread worker_; // started by the first read, joined by the destructor
};
