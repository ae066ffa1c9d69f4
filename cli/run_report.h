#pragma once

#include <QString>
#include <mutex>

// What one run of the tool has told so far, for the JSON object that a failure prints when the
// command itself printed no result: whether a result went to standard output, the first error
// said, the logger the command works on and the kind of failure it met. Safe to fill from the
// threads of several loggers.
class RunReport {
  public:
    struct Facts {
        bool resultPrinted = false;
        QString command; // the command's name, once the command line named one
        QString firstError;
        QString device;      // the chosen logger's path or port
        QString failureKind; // see json_output.h
    };

    void resultPrinted() {
        std::lock_guard lock(mutex_);
        facts_.resultPrinted = true;
    }
    void error(const QString& message) { keepFirst(facts_.firstError, message); }
    void command(const QString& name) { keepFirst(facts_.command, name); }
    void device(const QString& path) { keepFirst(facts_.device, path); }
    void failure(const QString& kind) { keepFirst(facts_.failureKind, kind); }

    Facts facts() const {
        std::lock_guard lock(mutex_);
        return facts_;
    }

  private:
    void keepFirst(QString& slot, const QString& value) {
        std::lock_guard lock(mutex_);
        if (slot.isEmpty()) {
            slot = value;
        }
    }

    mutable std::mutex mutex_;
    Facts facts_;
};
