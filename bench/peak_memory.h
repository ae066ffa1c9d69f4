#pragma once

#include <functional>

// The resident memory of this process at its peak, in KiB (VmHWM of /proc/self/status); -1
// when the system does not tell.
long peakResidentKib();

// The resident memory of this process now, in KiB (VmRSS); -1 when the system does not tell.
long residentKib();

// Lowers the recorded peak to the memory resident now, so that the next peakResidentKib()
// gives the peak of what follows. False when the system cannot do that.
bool resetPeakResident();

// Runs `work` in a child process of its own and waits for it to end, so that what one
// measurement leaves in the memory allocator cannot change the next. Standard output is
// flushed before, so that the child does not print the parent's buffered text again.
void runInChildProcess(const std::function<void()>& work);
