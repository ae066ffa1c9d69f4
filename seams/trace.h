#pragma once

#include <QString>
#include <functional>
#include <mutex>

// The trace: one line per event on standard output. Tests give it a sink of their own to
// capture the lines. Safe to call from any thread.
class Trace {
  public:
    using Sink = std::function<void(const QString&)>;

    Trace(); // writes to standard output
    explicit Trace(Sink sink);

    void line(const QString& text);

  private:
    std::mutex mutex_;
    Sink sink_;
};
