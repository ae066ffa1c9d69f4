#pragma once

#include <QIODevice>

// A device in front of a file that passes the first `allowed` bytes on and then fails every
// write, as a disk that fills up part-way through.
class FailingDevice final : public QIODevice {
  public:
    FailingDevice(QIODevice& target, qint64 allowed) : target_(target), allowed_(allowed) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 room = allowed_ - passed_;
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 written = target_.write(data, qMin(size, room));
        if (written > 0) {
            passed_ += written;
        }
        return written;
    }

  private:
    QIODevice& target_;
    qint64 allowed_;
    qint64 passed_ = 0;
};
