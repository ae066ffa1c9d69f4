#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

// The pair of connected serial ports that the test scripts make and name in KELVANE_SERIAL_PAIR
// ("/dev/pts/3;/dev/pts/4", or "COM20;COM21" under wine), held by one test at a time: CTest
// runs the tests of several programs side by side, and two of them must not share the pair.
class SerialPair {
  public:
    // Waits for the pair when it exists and another test holds it.
    SerialPair();

    bool exists() const { return lock_ != nullptr; }
    const QString& toolName() const { return toolName_; }
    const QString& loggerName() const { return loggerName_; }

  private:
    QString toolName_;
    QString loggerName_;
    std::unique_ptr<QLockFile> lock_;
};

// Runs `call` on a thread of its own and waits up to `limit` for it. A call that has not ended
// by then is reported as a failure and ends the test program at once: the call is stuck on a
// port, and nothing else could be trusted after it.
void expectEndsWithin(std::chrono::milliseconds limit, const char* what,
                      const std::function<void()>& call);
