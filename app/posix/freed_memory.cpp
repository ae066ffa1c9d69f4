#include "app/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void giveBackFreedMemory() {
#if defined(__GLIBC__)
    // glibc keeps freed memory in each thread's arena and at the top of the heap.
    malloc_trim(0);
#endif
}
