#pragma once

#include "files/file_handle.h"

#include <QString>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>

// Runs `work`, which may open the named pipe `fifo` for writing, on a thread of its own. Should
// it still be blocked after a generous while, a reader is attached to the pipe so that the
// open returns: the test then fails instead of hanging. For `work` that may open the pipe for
// reading, `otherEnd` O_WRONLY attaches a writer instead, which comes and goes, so that the
// open and the read return.
template <typename Work>
auto withoutBlockingOn(const QString& fifo, Work work, int otherEnd = O_RDONLY) {
    auto running = std::async(std::launch::async, work);
    if (running.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        return running.get();
    }
    ADD_FAILURE() << "blocked on the named pipe " << fifo.toStdString();
    const FileHandle unblocking(::open(fifo.toLocal8Bit().constData(), otherEnd | O_NONBLOCK));
    return running.get();
}
