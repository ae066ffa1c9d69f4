#pragma once

#include "tests/support/capturing_trace.h"
#include "tests/support/trace_and_secrets.h"
#include "tests/support/window_on_bench.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A main window over a fresh settings record, recorded dialogs, a captured trace, and a
// bench of simulated loggers with its virtual clock.
class WindowFixture : public ::testing::Test, protected TraceAndSecrets, protected WindowOnBench {
  protected:
    WindowFixture() : WindowOnBench(capture.trace, secrets) {}
};
