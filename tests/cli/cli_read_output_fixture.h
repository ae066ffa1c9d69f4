#pragma once

#include "tests/cli/cli_runner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// kelvane-cli over one simulated logger, with two folders for the templates a read saves.
class CliReadOutput : public ::testing::Test {
  protected:
    CliReadOutput() {
        LoggerState state;
        state.intervalSeconds = 1200;
        logger = &bench.plugHid(kFirstHidPair, state);
    }

    SimulatorDesk bench;
    SimulatedLogger* logger = nullptr;
    CliRunner cli{bench};
    QTemporaryDir folder;
    QTemporaryDir other;
};
