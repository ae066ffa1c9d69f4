#include "tests/support/test_program_end.h"

#include <QApplication>
#include <gtest/gtest.h>

// One application for the whole test executable of a part without the window; widget tests
// run on the offscreen platform that CTest sets. The window's test programs use the guarded
// main (guarded_test_main.cpp) instead.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return endTestProgram(RUN_ALL_TESTS());
}
