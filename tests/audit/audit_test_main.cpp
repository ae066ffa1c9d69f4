#include "child_process.h"
#include "tests/support/test_program_end.h"

#include <QCoreApplication>
#include <cstring>
#include <gtest/gtest.h>

// The audit tests, or one of their child processes when the first argument asks for a role.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], childRoleFlag) == 0) {
        return endTestProgram(runChildRole(app.arguments().mid(2)));
    }
    ::testing::InitGoogleTest(&argc, argv);
    return endTestProgram(RUN_ALL_TESTS());
}
