#include "cli/process_setup.h"

#include <csignal>

void setUpProcess() {
    // A file that reaches the size limit fails its write, as on a full disk, so that the run
    // log's failure is reported instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Standard output closed by its reader ("provision | head -1") fails its writes, which
    // are then dropped: a logger's write and its run log row never end with a printed line.
    std::signal(SIGPIPE, SIG_IGN);
}
