/*
 * Takes memory figures from Linux's /proc files and runs work in a forked child. A caller can
 * lower the peak, do its work and read the peak again, all inside one fresh process.
 */
#include "bench/peak_memory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One "NAME: N kB" line of /proc/self/status, in KiB; -1 when it is not there.
long statusKib(const char* form) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return -1;
    }
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, form, &kib) == 1) {
            break;
        }
    }
    std::fclose(status);
    return kib;
}

} // namespace

long peakResidentKib() {
    return statusKib("VmHWM: %ld kB");
}

long residentKib() {
    return statusKib("VmRSS: %ld kB");
}

bool resetPeakResident() {
    std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (clear == nullptr) {
        return false;
    }
    const bool written = std::fputs("5", clear) >= 0;
    // The digit may sit in the stream's buffer until the close, so a refusal by the kernel can
    // first show there. Closing comes first in the condition so that it happens even after a
    // failed write.
    return std::fclose(clear) == 0 && written;
}

void runInChildProcess(const std::function<void()>& work) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return;
    }
    if (child == 0) {
        work();
        // _exit() does not flush stdio, so text the work printed would be lost without this.
        std::fflush(stdout);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
