#pragma once

#include "files/outcome.h"

#include <QString>
#include <utility>

// A POSIX file descriptor closed when it goes out of scope; -1 holds nothing.
class FileHandle {
  public:
    explicit FileHandle(int fd = -1) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&&) = delete;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int get() const { return fd_; }
    // Closes now and tells whether the close succeeded (a write error can surface here).
    bool close();

  private:
    int fd_;
};

// "`what` `path`: " followed by the system's text for the current errno.
Failure systemFailure(const QString& what, const QString& path);
