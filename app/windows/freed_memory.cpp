#include "app/freed_memory.h"

// The Windows heap gives freed pages back to the system of its own accord.
void giveBackFreedMemory() {}
