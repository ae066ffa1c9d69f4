// Text that comes from a logger or a port (its device ID, its path, its description) reaches
// the terminal with its control characters written out, and JSON with them escaped as JSON
// escapes them.
#include "seams/printable_text.h"
#include "templates/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Clears the screen and rings the bell when printed raw.
const QString hostileId = QStringLiteral("QV\x1b[2J01\a");

// The first character a terminal would act on rather than show, if any.
std::optional<QChar> firstControl(const QString& text) {
    // Takes the text one UTF-16 unit at a time and stops at the first hit, so a failed expectation
    // can show which character got through.
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Line feed is let through because the output holds many lines. DEL and the C1 controls
        // count too: 0x7f and 0x9f are returned, while 0x20 and 0xa0 pass.
        if ((unit < 0x20 && unit != u'\n') || (unit >= 0x7f && unit <= 0x9f)) {
            return c;
        }
    }
    return std::nullopt;
}

// Runs each test once per link, the parameter being true for serial and false for HID. A test
// plugs its logger first, then drives the command line against the same desk. The fixture is built
// anew for each test, so no logger or file carries over.
class LoggerText : public ::testing::TestWithParam<bool> {
  protected:
    bool serial() const { return GetParam(); }

    // Over serial the port name and its description carry escape sequences as well as the device
    // ID; over HID only the ID does. The reference returned lets a test set or clear faults on the
    // logger between runs.
    SimulatedLogger& plug() {
        LoggerState state;
        state.deviceId = hostileId;
        return serial() ? bench.plugSerial(QStringLiteral("ttyACM0\x1b[1m"),
                                           QStringLiteral("USB Serial Device\x1b]0;title\a"), state)
                        : bench.plugHid(kFirstHidPair, state);
    }

    // Saves the template with the secrets of the same runner that is later told to read it. The
    // save is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    QString plan() {
        SETTINGDATA record;
        record.recordInterval = 5;
        record.h1temp = 250;
        record.l1temp = 20;
        const QString path = folder.filePath("plan.ftpl");
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    // Has to stay declared before the runner, which is built on it: members are initialised in the
    // order they are declared.
    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
};

TEST_P(LoggerText, IsShownWithItsControlCharactersWrittenOut) {
    SimulatedLogger& logger = plug();
    const struct {
        const char* what;
        QStringList arguments;
        bool refused; // the logger refuses the high temperature: a FAIL line
    } cases[] = {
        {"list", {"list"}, false},
        {"read table", {"read"}, false},
        {"write steps", {"write", plan(), "--progress"}, false},
        {"write --all PASS line", {"write", plan(), "--all"}, false},
        {"write --all FAIL line", {"write", plan(), "--all"}, true},
        {"provision PASS line",
         {"provision", plan(), "--log", folder.filePath("runs.csv"), "--count", "1"},
         false},
        {"provision FAIL line",
         {"provision", plan(), "--log", folder.filePath("refused.csv"), "--count", "1"},
         true},
        {"read trace", {"-v", "read"}, false},
        {"write trace", {"-v", "write", plan()}, false},
        {"write --all trace of a refusal", {"-v", "write", plan(), "--all"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One logger serves every case, so a refusal has to be cleared before the next one;
        // otherwise the provision PASS case would inherit it from the FAIL case before it.
        logger.clearFaults();
        if (c.refused) {
            logger.errorReplyTo(QStringLiteral("SETHIGHTEMP:"));
        }

        const CliRunner::Result result = cli.run(c.arguments);

        const QString shown = result.out + result.err;
        EXPECT_EQ(firstControl(shown), std::nullopt) << shown.toStdString();
        // Keeps a case from passing because the ID was simply left out: it has to appear on one of
        // the streams as QV\e[2J01\x07.
        EXPECT_TRUE(result.out.contains(printableText(hostileId)) ||
                    result.err.contains(printableText(hostileId)))
            << shown.toStdString();
        if (c.refused) {
            EXPECT_TRUE(result.out.contains("FAIL  " + printableText(hostileId)))
                << result.out.toStdString();
        }
    }
}

// The run log holds the logger's text as the PASS or FAIL line shows it, its control
// characters written out; nothing else of the file changes.
TEST_P(LoggerText, ReachesTheRunLogWrittenOut) {
    SimulatedLogger& logger = plug();
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "FAIL row" : "PASS row");
        logger.clearFaults();
        if (refused) {
            logger.errorReplyTo(QStringLiteral("SETHIGHTEMP:"));
        }
        // Each pass has its own file, so the row found in it comes from that run alone.
        const QString log = folder.filePath(refused ? "refused.csv" : "runs.csv");

        const CliRunner::Result result =
            cli.run({"provision", plan(), "--log", log, "--count", "1"});

        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(file.readAll());
        // Rows end in CRLF and firstControl reports a carriage return, so the pairs are taken out
        // first; a lone one would still be found. The copy is needed because remove changes the
        // string in place.
        EXPECT_EQ(firstControl(QString(rows).remove(QStringLiteral("\r\n"))), std::nullopt)
            << rows.toStdString();
        // The offset that ends the time comes right before the ID, so this finds the ID as a whole
        // field between its commas.
        EXPECT_TRUE(rows.contains("+00:00," + printableText(hostileId) + ","))
            << rows.toStdString();
        EXPECT_TRUE(rows.contains(refused ? ",FAIL," : ",PASS,")) << rows.toStdString();
    }
}

TEST_P(LoggerText, ReachesJsonWhole) {
    plug();
    const struct {
        const char* what;
        QStringList arguments;
    } cases[] = {
        {"list", {"list", "--json"}},
        {"read", {"read", "--json"}},
        {"write", {"write", plan(), "--json"}},
        {"write --all", {"write", plan(), "--all", "--json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRunner::Result result = cli.run(c.arguments);

        ASSERT_EQ(result.code, 0) << result.err.toStdString();
        EXPECT_EQ(firstControl(result.out), std::nullopt) << result.out.toStdString();
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
        // The logger's object is found in one of three shapes: the first element of an array, the
        // first element of a "loggers" array, or the document's own object.
        const QJsonObject logger = document.isArray() ? document.array().first().toObject()
                                   : document.object().contains("loggers")
                                       ? document["loggers"][0].toObject()
                                       : document.object();
        // Parsing has undone the JSON escapes, so the ID is compared with the raw text and not
        // with its printable form.
        EXPECT_EQ(logger["deviceId"].toString(), hostileId);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, LoggerText, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Serial" : "Hid";
                         });

} // namespace
