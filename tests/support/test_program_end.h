#pragma once

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

// Ends a test program with its status once its tests have run. Under wine a test's child
// process that had done its work and said so now and then crashed in the teardown of the
// libraries it had loaded (the PostgreSQL driver among them), failing a test whose checks had
// all passed; on Windows the process therefore ends here, with its status, before the
// application object and the libraries are torn down. Everything a test checks has been
// checked by then, and the output is flushed. Elsewhere the program ends as usual, so that the
// sanitizers still see its teardown.
inline int endTestProgram(int status) {
#ifdef _WIN32
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
#endif
    return status;
}
