#pragma once

#include "protocol/password_policy.h"
#include "seams/trace.h"

#include <QStringList>
#include <mutex>

// A trace whose lines are kept for the test to look at, guarding the PDF password as the
// programs' traces do.
class CapturingTrace {
  public:
    CapturingTrace()
        : trace([this](const QString& text) {
              std::lock_guard lock(mutex_);
              lines_.append(text);
          }) {
        guardPasswordIn(trace);
    }

    QStringList lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool anyLineContains(const QString& needle) const {
        std::lock_guard lock(mutex_);
        for (const QString& line : lines_) {
            if (line.contains(needle)) {
                return true;
            }
        }
        return false;
    }

    Trace trace;

  private:
    mutable std::mutex mutex_;
    QStringList lines_;
};
