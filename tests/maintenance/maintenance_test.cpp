/*
 * Clicks the window's restore, mode 2 and regenerate handlers against simulated loggers and checks
 * the commands received, the boxes shown, the moment of the last box and that the link ends up
 * closed. Times are compared to the millisecond on the simulated clock, so they also pin how often
 * and when a handler looks for its reply. HID and serial differ: HID looks at fixed moments,
 * serial reads line by line. Tests with several cases over a link build a separate desk or window
 * for each, while the others use the fixture's own bench and window.
 */
#include "link/hid_device.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"
#include "tests/support/window_fixture.h"

#include <functional>

using namespace std::chrono_literals;

namespace {

using Handler = void (MainDlg::*)();

class Maintenance : public WindowFixture {
  protected:
    Maintenance() { startUp(); }

    // The box was shown with the link still open, and the link is closed now.
    void expectBoxBeforeClose() const {
        // Two separate moments: the first check looks back to when the last box came up, the
        // second at the link now. A handler that closed the link before showing its box would fail
        // only the first.
        EXPECT_TRUE(openWhileLastBox());
        EXPECT_FALSE(linkIsOpen());
    }
};

// Over HID the command goes out after the 1 s pause with which the link opens.
constexpr std::chrono::milliseconds hidCommandTime = 1000ms;

TEST_F(Maintenance, NoLoggerFoundShowsNoDeviceExceptForRegenerate) {
    struct Case {
        const char* name;
        Handler handler;
        QStringList boxes;
    };
    // Regenerate expects an empty list: its failed search ends silently, while the other two
    // report it.
    const Case cases[] = {
        {"restore", &MainDlg::restoreDevice, {"No device detected. Please confirm USB connection"}},
        {"mode 2", &MainDlg::resetDevice, {"No device detected. Please confirm USB connection"}},
        {"regenerate", &MainDlg::regeneratePDF, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three cases share the fixture's window, dialogs and clock, so old boxes are cleared
        // here and the time is taken as a difference.
        dialogs.boxes.clear();
        const auto before = clock.elapsed();
        clickAndWait(window, c.handler);
        // The search ran its 11 passes, 1 s each without ports.
        EXPECT_EQ(clock.elapsed() - before, 11s);
        EXPECT_EQ(boxTexts(), c.boxes);
        for (const auto& box : dialogs.boxes) {
            EXPECT_EQ(box.kind, RecordingDialogs::Kind::Error);
            EXPECT_EQ(box.title, "Hint");
        }
    }
}

TEST_F(Maintenance, RegenerateOverHidShowsOkOnlyForAnOkWithinTheFirstLook) {
    struct Case {
        const char* what;
        std::function<void(SimulatedLogger&)> setUp;
        QStringList boxes;
    };
    // The only look comes 200 ms after the command. An OK delayed by 300 ms is therefore missed
    // and ends like an error reply or silence: no box at all, not a failure box.
    const Case cases[] = {
        {"prompt OK", [](SimulatedLogger&) {}, {"Setup device OK."}},
        {"OK after 0.3 s", [](SimulatedLogger& l) { l.delayReplyTo("REGENPDF:", 300ms); }, {}},
        {"no OK", [](SimulatedLogger& l) { l.replyTo("REGENPDF:", {"AT+REGENPDF:ERROR;"}); }, {}},
        {"no reply", [](SimulatedLogger& l) { l.noReplyTo("REGENPDF:"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh desk per case starts its clock at zero and its command list empty, so the totals
        // below need no subtraction.
        LoggerDesk other(DeskLink::Hid, capture.trace, secrets);
        SimulatedLogger& logger = other.logger;
        c.setUp(logger);

        clickAndWait(other.window, &MainDlg::regeneratePDF);

        EXPECT_EQ(logger.receivedCommands(), QStringList({"AT+REGENPDF:"}));
        EXPECT_EQ(other.boxTexts(), c.boxes);
        for (const auto& box : other.dialogs.boxes) {
            EXPECT_EQ(box.kind, RecordingDialogs::Kind::Info);
            EXPECT_EQ(box.title, "Hint");
        }
        // Where no box is expected this must be false, so the check covers the silent cases too.
        EXPECT_EQ(other.openWhileLastBox(), !c.boxes.isEmpty());
        EXPECT_FALSE(other.link.hidDevice()->alive());
        // 1000 + 200 = 1200 ms in all four cases: neither a prompt OK shortens the wait nor a
        // missing one lengthens it.
        EXPECT_EQ(other.bench.clock().elapsed(), hidCommandTime + 200ms);
    }
}

// Lines that came without an OK do not count as failed tries. The replies come at 5, 155 and 305
// ms, and the read of the third ends at 405 ms, which is when the box appears.
TEST_F(Maintenance, RegenerateOverSerialPassesOverLinesWithoutOk) {
    SimulatedLogger& logger = bench.plugSerial();
    // The first line is dropped unexamined, the second holds no "OK", the third does.
    logger.replyTo("REGENPDF:", {"AT+REGENPDF:BUSY;", "AT+REGENPDF:WAIT;", "AT+REGENPDF:OK;"});

    clickAndWait(window, &MainDlg::regeneratePDF);

    EXPECT_EQ(boxTexts(), QStringList({"Setup device OK."}));
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Info);
    expectBoxBeforeClose();
    // Lines come 0.15 s apart and each read ends 0.1 s after its last byte: no try was used
    // up and no 0.2 s wait passed.
    EXPECT_EQ(lastBoxTime(), 5ms + 2 * 150ms + 100ms);
}

TEST_F(Maintenance, RegenerateOverSerialFailsAfterThreeEmptyReads) {
    // The logger's prompt OK is the line that is dropped; three empty reads follow.
    SimulatedLogger& logger = bench.plugSerial();

    clickAndWait(window, &MainDlg::regeneratePDF);

    EXPECT_EQ(logger.receivedCommands(), QStringList({"AT+REGENPDF:"}));
    // The logger did regenerate its PDF; the failure box speaks only of the reply, whose OK was in
    // the dropped line.
    EXPECT_EQ(logger.state().pdfRegenerations, 1);
    EXPECT_EQ(boxTexts(), QStringList({"Setup device failed."}));
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
    expectBoxBeforeClose();
    // Four reads of at most 0.1 s (the first ends 0.1 s after the reply at 5 ms) and two
    // waits of 0.2 s: about 0.8 s after the command.
    EXPECT_GE(lastBoxTime(), 800ms);
    // By the sum above: 105 ms for the first read, 3 * 100 ms for the empty ones and 2 * 200 ms of
    // waits make 805 ms, inside the 10 ms window.
    EXPECT_LE(lastBoxTime(), 810ms);
}

TEST_F(Maintenance, RestoreOverHidResetsOnceAnOkIsSeen) {
    struct Case {
        const char* what;
        std::function<void(SimulatedLogger&)> setUp;
        std::chrono::milliseconds okSeenAt; // after the restore command
    };
    // Looks come 0.5 s after the restore command and then every second. A reply delayed by 2200 ms
    // is missed at 0.5 and 1.5 s and found at 2.5 s, so its box comes at 1000 + 2500 + 200 = 3700
    // ms.
    const Case cases[] = {
        {"prompt OK, first look", [](SimulatedLogger&) {}, 500ms},
        {"OK at the third look", [](SimulatedLogger& l) { l.delayReplyTo("DEVRESTORE:", 2200ms); },
         2500ms},
        {"OK as a word among spaces",
         [](SimulatedLogger& l) { l.replyTo("DEVRESTORE:", {"AT+DEVRESTORE: OK ;"}); }, 500ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggerDesk other(DeskLink::Hid, capture.trace, secrets);
        SimulatedLogger& logger = other.logger;
        c.setUp(logger);

        clickAndWait(other.window, &MainDlg::restoreDevice);

        // The order matters: the reset may go out only after the restore was answered with OK, and
        // only once.
        EXPECT_EQ(logger.receivedCommands(), QStringList({"AT+DEVRESTORE:", "AT+DEVRESET:"}));
        EXPECT_EQ(logger.state().resets, 1);
        // Asserted, not just expected, because the next lines index the first box.
        ASSERT_EQ(other.dialogs.boxes.size(), 1u);
        EXPECT_EQ(other.dialogs.boxes[0].kind, RecordingDialogs::Kind::Info);
        EXPECT_EQ(other.dialogs.boxes[0].text, "Setup device OK.");
        // The reset goes out when the OK is seen; the box follows its 0.2 s look.
        EXPECT_EQ(other.lastBoxTime(), hidCommandTime + c.okSeenAt + 200ms);
        EXPECT_TRUE(other.openWhileLastBox());
        EXPECT_FALSE(other.link.hidDevice()->alive());
    }
}

TEST_F(Maintenance, RestoreOverHidWithoutOkInFivePollsIsAnInternalError) {
    SimulatedLogger& logger = bench.plugHid();
    logger.replyTo("DEVRESTORE:", {"AT+DEVRESTORE:WAIT;"});

    clickAndWait(window, &MainDlg::restoreDevice);

    // Without an OK the reset is held back, so the restore command stays the only one sent.
    EXPECT_EQ(logger.receivedCommands(), QStringList({"AT+DEVRESTORE:"}));
    EXPECT_EQ(boxTexts(), QStringList({"Internal data error!"}));
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
    EXPECT_EQ(dialogs.boxes[0].title, "Hint");
    // Looks at 0.5, 1.5, ... 4.5 s, each followed by 1 s: the box 5.5 s after the command.
    EXPECT_EQ(lastBoxTime(), hidCommandTime + 5500ms);
    expectBoxBeforeClose();
}

TEST_F(Maintenance, RestoreOverSerialAndModeTwoSendOneCommandAndShowNoBox) {
    struct Case {
        const char* what;
        bool hid;
        Handler handler;
        QString command;
    };
    // Restore over serial asks for no OK and sends no reset after it, unlike restore over HID.
    // Mode 2 behaves the same on both links.
    const Case cases[] = {
        {"restore over serial", false, &MainDlg::restoreDevice, "AT+DEVRESTORE:"},
        {"mode 2 over serial", false, &MainDlg::resetDevice, "AT+SETMODE:2"},
        {"mode 2 over HID", true, &MainDlg::resetDevice, "AT+SETMODE:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggerDesk other(c.hid ? DeskLink::Hid : DeskLink::Serial, capture.trace, secrets);
        SimulatedLogger& logger = other.logger;

        clickAndWait(other.window, c.handler);

        EXPECT_EQ(logger.receivedCommands(), QStringList({c.command}));
        EXPECT_TRUE(other.dialogs.boxes.empty());
        // The two links show their closing differently: the HID device object is still there and
        // reports itself not alive, while the serial port is gone and its pointer is null.
        if (c.hid) {
            EXPECT_FALSE(other.link.hidDevice()->alive());
            EXPECT_EQ(logger.state().mode, 2);
        } else {
            EXPECT_EQ(other.link.ser(), nullptr);
        }
    }
}

// A serial port that opens but takes no bytes, as when a write times out.
class StuckPort final : public SerialPort {
  public:
    // The flag belongs to the platform, so the test can still read it after the link has destroyed
    // the port.
    explicit StuckPort(bool& closed) : closed_(closed) {}
    bool isOpen() const override { return !closed_; }
    QString name() const override { return QStringLiteral("ttyACM7"); }
    bool write(const QByteArray&) override { return false; }
    QByteArray readLine() override { return {}; }
    void close() override { closed_ = true; }

  private:
    bool& closed_;
};

// Offers one port whose description the search takes for a logger, and hands out a StuckPort for
// it. One flag serves every port opened, so only one may be in use at a time.
class StuckPortPlatform final : public SerialPlatform {
  public:
    std::vector<SerialPortInfo> ports() override {
        return {{QStringLiteral("ttyACM7"), QStringLiteral("USB Serial Device")}};
    }
    std::unique_ptr<SerialPort> open(const QString&, int, std::chrono::milliseconds,
                                     std::chrono::milliseconds) override {
        closed = false;
        return std::make_unique<StuckPort>(closed);
    }
    // True until a port is opened, so on its own it does not show that one was; the test's trace
    // check shows that a command was tried.
    bool closed = true;
};

TEST_F(Maintenance, LinkFailureWhileSendingEndsTheCommandWithoutABox) {
    for (const Handler handler :
         {&MainDlg::regeneratePDF, &MainDlg::restoreDevice, &MainDlg::resetDevice}) {
        // Declared before the link and the window, so it is destroyed after them and its flag
        // outlives any port they hold. No HID logger is plugged into the bench, so the search goes
        // on to this platform.
        StuckPortPlatform serial;
        CapturingTrace trace;
        RecordingDialogs otherDialogs;
        ConnectionManager otherLink(bench.hid(), serial, clock, trace.trace);
        MainDlg other(AppContext{settingData, deviceMode, clock, otherDialogs, trace.trace,
                                 otherLink, secrets, auditFolder.audit});

        clickAndWait(other, handler);

        EXPECT_TRUE(otherDialogs.boxes.empty());
        EXPECT_TRUE(serial.closed);
        EXPECT_EQ(otherLink.ser(), nullptr);
        // With no box shown, the trace is where the failed write can be seen.
        EXPECT_TRUE(trace.anyLineContains("did not take the command"));
    }
}

} // namespace
