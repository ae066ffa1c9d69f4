#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe made at `path` for a test, and whether anything opened it to read. A reader that
// opens a named pipe waits there for a writer; the watch is that writer. Every few milliseconds
// it opens the pipe's write end without blocking, which succeeds only while a reader holds the
// pipe open, notes that, and closes it again at once: the reader sees the end of the file
// instead of waiting for ever, so a test of code that should never open the pipe fails rather
// than hangs. POSIX only.
class WatchedFifo {
  public:
    explicit WatchedFifo(QString path) : path_(std::move(path)) {
        made_ = ::mkfifo(QFile::encodeName(path_).constData(), 0600) == 0;
        if (made_) {
            watch_ = std::thread([this] { watch(); });
        }
    }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;
    ~WatchedFifo() {
        stop_ = true;
        if (watch_.joinable()) {
            watch_.join();
        }
        if (made_) {
            ::unlink(QFile::encodeName(path_).constData());
        }
    }

    bool made() const { return made_; }
    const QString& path() const { return path_; }
    // Whether a reader opened the pipe while it was watched.
    bool openedToRead() const { return opened_; }

  private:
    void watch() {
        const QByteArray name = QFile::encodeName(path_);
        while (!stop_) {
            const int end = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (end >= 0) {
                opened_ = true;
                ::close(end);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    QString path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread watch_;
};
