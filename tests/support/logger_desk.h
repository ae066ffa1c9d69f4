#pragma once

#include "tests/support/started_window.h"
#include "tests/support/trace_and_secrets.h"

#include <QLineEdit>
#include <gtest/gtest.h>

enum class DeskLink { Hid, Serial };

inline const char* deskLinkName(DeskLink link) {
    return link == DeskLink::Hid ? "HID" : "serial";
}

// A started window with one simulated logger on the given link, for the rows of a table.
struct LoggerDesk : StartedWindow {
    LoggerDesk(DeskLink link, Trace& trace, SecretBox& secrets)
        : StartedWindow(trace, secrets),
          logger(link == DeskLink::Hid ? bench.plugHid() : bench.plugSerial()) {}

    SimulatedLogger& logger;
};

// A desk whose form passes the input checks (interval 10, delay 30, limits 25.0 and -5.0,
// password "pw"), after a read that found the humidity model.
struct WritableDesk : LoggerDesk {
    WritableDesk(DeskLink link, Trace& trace, SecretBox& secrets)
        : LoggerDesk(link, trace, secrets) {
        window.control<QLineEdit>(u"recIntervalEntry").setText("10");
        window.control<QLineEdit>(u"startDelayEntry").setText("30");
        window.control<QLineEdit>(u"h1Entry").setText("25");
        window.control<QLineEdit>(u"l1Entry").setText("-5");
        window.control<QLineEdit>(u"pdfPasswordEntry").setText("pw");
        deviceMode = "QV";
    }
};

// A captured trace and a key folder of its own, shared by the desks of one test.
class DeskTest : public ::testing::Test, protected TraceAndSecrets {};
