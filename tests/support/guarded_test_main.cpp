#include "app/guarded_application.h"
#include "tests/support/test_program_end.h"

#include <gtest/gtest.h>

// One application for the whole test executable, guarded as the window's is; widget tests run
// on the offscreen platform that CTest sets. Handlers and slots deal with their own failures,
// so a failure that reaches the guard fails the test it escaped in.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    GuardedApplication app(argc, argv);
    app.setOnCaught([](const std::string& what) {
        ADD_FAILURE() << "a failure escaped an event handler to the application's guard: " << what;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return endTestProgram(RUN_ALL_TESTS());
}
