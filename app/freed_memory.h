#pragma once

// Hands the memory this process has freed back to the system where its allocator keeps it for
// later use, as after a window that held much has closed. Does nothing where there is no need.
void giveBackFreedMemory();
