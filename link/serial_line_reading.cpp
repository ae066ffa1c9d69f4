/*
 * Gathers one line by taking buffered bytes and waiting for more in turn, with a limit on each
 * wait and on the whole read.
 */
#include "link/serial_line_reading.h"

#include "link/link_timings.h"

#include <QElapsedTimer>
#include <algorithm>

QByteArray readSerialLine(std::chrono::milliseconds readTimeout,
                          const std::function<bool(QByteArray&)>& takeBuffered,
                          const std::function<bool(qint64)>& waitForMore) {
    const qint64 timeout = readTimeout.count();
    QElapsedTimer started;
    started.start();
    QByteArray line;
    while (!takeBuffered(line)) {
        // With a time-out of 100 ms and 30 ms left of the whole read, the next wait lasts 30 ms.
        const qint64 left = kSerialReadTimeoutsPerRead * timeout - started.elapsed();
        if (left <= 0 || !waitForMore(std::min(timeout, left))) {
            // Picks up bytes that came after the last take; the read ends whether or not they
            // complete the line.
            takeBuffered(line);
            break;
        }
    }
    return line;
}
