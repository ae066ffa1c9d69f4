// The window's logger question and `kelvane-cli list` name the same loggers with the same words:
// device ID, link and port or short device name, a Windows interface path as "HID (USB)", a
// logger that does not answer with what is known of it.
#include "tests/cli/cli_runner.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

LoggerState withId(const QString& deviceId) {
    LoggerState state;
    state.deviceId = deviceId;
    return state;
}

TEST_F(DeskTest, TheLoggerQuestionAndTheListNameTheLoggersAlike) {
    LoggerDesk desk(DeskLink::Hid, capture.trace, secrets);
    desk.bench.plugHid(kFirstHidPair, withId(QStringLiteral("QV2025A")),
                       {.path = QStringLiteral(R"(\\?\hid#vid_464d&pid_0402#7&1a2b3c4d&0&0000)")});
    desk.bench.plugHid(kFirstHidPair, withId(QStringLiteral("QV0003")))
        .noReplyTo(QStringLiteral("GETSN:"));
    desk.bench.plugSerial(QStringLiteral("COM12"), QStringLiteral("USB Serial Device"),
                          withId(QStringLiteral("QV0009")));

    clickAndWait(desk.window, &MainDlg::readDeviceSetting); // no answer scripted: Cancel

    ASSERT_FALSE(desk.dialogs.boxes.empty());
    ASSERT_EQ(desk.dialogs.boxes.front().kind, RecordingDialogs::Kind::Choice);
    const QStringList asked = desk.dialogs.boxes.front().choices;
    EXPECT_EQ(asked, (QStringList{QString::fromUtf8("QV0001 — HID, sim-hid-0"),
                                  QString::fromUtf8("QV2025A — HID (USB)"),
                                  QString::fromUtf8("(no device ID) — HID, sim-hid-2"),
                                  QString::fromUtf8("QV0009 — serial, COM12")}));

    CliRunner cli(desk.bench);
    const CliRunner::Result listed = cli.run({"list", "--json"});
    ASSERT_EQ(listed.code, 0) << listed.err.toStdString();
    QStringList names;
    for (const QJsonValue& logger : QJsonDocument::fromJson(listed.out.toUtf8()).array()) {
        names.append(logger["name"].toString());
    }
    EXPECT_EQ(names, asked);
    const CliRunner::Result text = cli.run({"list"});
    for (const QString& name : asked) {
        EXPECT_TRUE(text.out.contains(QStringLiteral("  ") + name + QStringLiteral("  ")))
            << name.toStdString() << "\n"
            << text.out.toStdString();
    }
}

// Two loggers that would read alike in the question are told apart by their list index.
TEST_F(DeskTest, LoggersThatReadAlikeAreToldApartByTheirListIndex) {
    LoggerDesk desk(DeskLink::Hid, capture.trace, secrets);
    desk.logger.noReplyTo(QStringLiteral("GETSN:"));
    desk.bench.plugHid(kFirstHidPair, {}, {.path = QStringLiteral(R"(\\?\hid#one)")})
        .noReplyTo(QStringLiteral("GETSN:"));
    desk.bench.plugHid(kFirstHidPair, {}, {.path = QStringLiteral(R"(\\?\hid#two)")})
        .noReplyTo(QStringLiteral("GETSN:"));

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    ASSERT_FALSE(desk.dialogs.boxes.empty());
    EXPECT_EQ(desk.dialogs.boxes.front().choices,
              (QStringList{QString::fromUtf8("(no device ID) — HID, sim-hid-0"),
                           QString::fromUtf8("(no device ID) — HID (USB) [1]"),
                           QString::fromUtf8("(no device ID) — HID (USB) [2]")}));
}

} // namespace
