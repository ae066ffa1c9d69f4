#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>

// One SerialPort::readLine over a port's own buffer and wait:
// `takeBuffered(line)` moves what has come into `line`, up to and including a line feed, and
// tells whether the line is complete (a line feed, or kMaxSerialLineBytes bytes);
// `waitForMore(ms)` waits up to `ms` milliseconds for further bytes and tells whether any came.
// The read ends at a line feed, once the read time-out passes without a further byte, or at
// the latest kSerialReadTimeoutsPerRead read time-outs after it began, so a port that keeps
// sending bytes without a line feed cannot hold it.
QByteArray readSerialLine(std::chrono::milliseconds readTimeout,
                          const std::function<bool(QByteArray&)>& takeBuffered,
                          const std::function<bool(qint64)>& waitForMore);
