#pragma once

#include "tests/support/second_window.h"
#include "tests/support/trace_and_secrets.h"

#include <gtest/gtest.h>

enum class DeskLink { Hid, Serial };

inline const char* deskLinkName(DeskLink link) {
    return link == DeskLink::Hid ? "HID" : "serial";
}

// A started window with one simulated logger on the given link, for the rows of a table.
struct LoggerDesk : SecondWindow {
    LoggerDesk(DeskLink link, Trace& trace, SecretBox& secrets)
        : SecondWindow(trace, secrets),
          logger(link == DeskLink::Hid ? bench.plugHid() : bench.plugSerial()) {}

    SimulatedLogger& logger;
};

// A captured trace and a key folder of its own, shared by the desks of one test.
class DeskTest : public ::testing::Test, protected TraceAndSecrets {};
