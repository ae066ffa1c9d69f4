#pragma once

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

// Lets the files of this process grow only up to a size while it lives, as a full disk would:
// a write that starts at the limit fails (EFBIG), one that crosses it takes only the part
// that fits. SIGXFSZ, which comes with such a failure, is ignored meanwhile.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        limitTo(bytes);
    }
    ~FileSizeLimit() {
        lift();
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void limitTo(rlim_t bytes) {
        rlimit limit = saved_;
        limit.rlim_cur = std::min(bytes, saved_.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Room again, as when the disk was cleared.
    void lift() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};
