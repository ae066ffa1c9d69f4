// kelvane-cli end to end: arguments in, exit code and output out, against simulated loggers.
#include "settings/time_zone_table.h"
#include "templates/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Runs the command-line program inside the test, with arguments in and exit code, standard output
// and standard error out, against loggers simulated on a bench. A test plugs in loggers, makes
// some of them misbehave, runs one or more commands and compares the output with the state the
// logger ends in. The fixture shares one bench, one runner and one temporary folder across a test;
// tests that loop over different loggers build a fresh bench and runner on each pass, so that one
// case's logger is not attached during the next. Templates are saved with the secrets of the
// runner that will read them.
class Cli : public ::testing::Test {
  protected:
    LoggerState loggerNamed(const QString& deviceId) {
        LoggerState state;
        state.deviceId = deviceId;
        return state;
    }

    // A parse error is reported but does not stop the test: the caller gets an empty document, and
    // its lookups then fail one by one. The first message, which carries the whole text, is the
    // one to read.
    QJsonDocument json(const QString& text) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
        return document;
    }

    // A template of the settings the logger holds, with `change` applied.
    QString templateWith(const std::function<void(SETTINGDATA&)>& change) {
        SETTINGDATA record;
        record.recordInterval = 15;
        record.startDelay = 5;
        record.timezone = static_cast<int>(tzShowValue().indexOf("+8:00"));
        record.h1temp = 280;
        record.l1temp = -50;
        record.h1humi = 70;
        record.l1humi = 30;
        record.pdfPassword = QStringLiteral("s3cret");
        change(record);
        const QString path = folder.filePath("plan.ftpl");
        const Status saved = saveTemplateFile(path, record, cli.secrets());
        EXPECT_TRUE(saved.ok()) << saved.error().toStdString();
        return path;
    }

    // Asks whether anything that alters a setting arrived; the commands that read do not count.
    // The second prefix is needed because the stop key command carries its SET at the end and
    // would slip past the first.
    bool receivedAnySet(const SimulatedLogger& logger) {
        for (const QString& command : logger.receivedCommands()) {
            if (command.startsWith("AT+SET") || command.startsWith("AT+KEYSTOPENABLESET")) {
                return true;
            }
        }
        return false;
    }

    SimulatorDesk bench;
    // Built from the bench, so it has to be declared after it: members are created in the order of
    // declaration and destroyed in reverse.
    CliRunner cli{bench};
    QTemporaryDir folder;
};

// Each logger is named as the window's logger question names it, then listed by the path, ID
// pair or port description and device ID that --device takes; one that does not answer is
// listed with what is known of it.
TEST_F(Cli, ListShowsEveryLoggerWithItsIdAsTextAndJson) {
    bench.plugHid(kFirstHidPair, loggerNamed("QV0007"));
    const QString windowsPath = QStringLiteral(
        R"(\\?\hid#vid_464d&pid_0402#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})");
    // The path is a Windows one, long and full of backslashes, to test what the short name and the
    // escaping make of it. The next logger stays silent only on its serial number, so it must
    // still be listed, as "(no device ID)".
    bench.plugHid(kFirstHidPair, loggerNamed("QV2025A"), {.path = windowsPath});
    bench.plugHid(kFirstHidPair, loggerNamed("QV0008"), {.path = "/dev/hidraw3"})
        .noReplyTo("GETSN:");
    bench.plugSerial("ttyACM0", "USB Serial Device", loggerNamed("TT0002"));
    // Five things are attached but four lines are expected: a plain built-in port must not be
    // taken for a logger.
    bench.addPort("ttyS0", "Built-in port");

    const CliRunner::Result text = cli.run({"list"});
    EXPECT_EQ(text.code, 0) << text.err.toStdString();
    const QStringList lines = text.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << text.out.toStdString();
    EXPECT_EQ(lines[0],
              QString::fromUtf8("0  QV0007 — HID, sim-hid-0  sim-hid-0  464d:0402  QV0007"));
    // This is a raw string, so the doubled backslashes are really in the output: text mode escapes
    // the path. The JSON check further down compares with the path exactly as it was plugged in.
    EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8(R"(1  QV2025A — HID (USB)  \\\\?\\hid#)")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("  464d:0402  QV2025A")) << lines[1].toStdString();
    EXPECT_EQ(lines[2],
              QString::fromUtf8(
                  "2  (no device ID) — HID, hidraw3  /dev/hidraw3  464d:0402  (no answer)"));
    EXPECT_EQ(lines[3],
              QString::fromUtf8("3  TT0002 — serial, ttyACM0  ttyACM0  USB Serial Device  TT0002"));
    EXPECT_TRUE(text.err.isEmpty()) << "quiet on success: " << text.err.toStdString();

    const CliRunner::Result machine = cli.run({"list", "--json"});
    ASSERT_EQ(machine.code, 0);
    const QJsonArray loggers = json(machine.out).array();
    ASSERT_EQ(loggers.size(), 4);
    EXPECT_EQ(loggers[0]["link"].toString(), "hid");
    EXPECT_EQ(loggers[0]["deviceId"].toString(), "QV0007");
    EXPECT_EQ(loggers[0]["name"].toString(), QString::fromUtf8("QV0007 — HID, sim-hid-0"));
    EXPECT_EQ(loggers[0]["shortName"].toString(), "sim-hid-0");
    EXPECT_EQ(loggers[1]["path"].toString(), windowsPath);
    EXPECT_EQ(loggers[1]["shortName"].toString(), "USB");
    EXPECT_EQ(loggers[1]["name"].toString(), QString::fromUtf8("QV2025A — HID (USB)"));
    // Silence is written as an explicit null. A missing key would read as undefined, for which
    // isNull() is false, so leaving the key out would fail here.
    EXPECT_TRUE(loggers[2]["deviceId"].isNull());
    EXPECT_EQ(loggers[2]["name"].toString(), QString::fromUtf8("(no device ID) — HID, hidraw3"));
    EXPECT_EQ(loggers[3]["link"].toString(), "serial");
    EXPECT_EQ(loggers[3]["path"].toString(), "ttyACM0");
    EXPECT_EQ(loggers[3]["description"].toString(), "USB Serial Device");
    EXPECT_EQ(loggers[3]["shortName"].toString(), "ttyACM0");
}

TEST_F(Cli, NothingAttachedIsExitFourWithTheCauseAndTheFix) {
    // The three commands reach the search for a logger by different ways: listing, reading, and a
    // change whose question is answered beforehand by --yes. All must end with the same exit code
    // and leave standard output empty, so that a script reading it gets nothing half done.
    for (const QStringList& arguments :
         {QStringList{"list"}, QStringList{"read"}, QStringList{"mode2", "--yes"}}) {
        const CliRunner::Result result = cli.run(arguments);
        EXPECT_EQ(result.code, 4) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("no logger found")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("kelvane-cli doctor"));
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST_F(Cli, ReadShowsTheSettingsAndThePasswordOnlyWhenAsked) {
    LoggerState state = loggerNamed("QV0001");
    // Temperatures are held in tenths, so 255 must appear as 25.5 in both the table and the JSON.
    // The humidity of 80 is shown as it is. The patterns allow any number of spaces between name
    // and value, so the column width can change without breaking the test.
    state.highTemp = 255;
    state.pdfPassword = "hush";
    bench.plugHid(kFirstHidPair, state);

    const CliRunner::Result table = cli.run({"read"});
    ASSERT_EQ(table.code, 0) << table.err.toStdString();
    EXPECT_TRUE(table.out.contains(QRegularExpression("High temperature +25.5\n")))
        << table.out.toStdString();
    EXPECT_TRUE(table.out.contains(QRegularExpression("High humidity \\(%\\) +80\n")));
    EXPECT_FALSE(table.out.contains("hush"));

    const CliRunner::Result machine = cli.run({"read", "--json"});
    ASSERT_EQ(machine.code, 0);
    const QJsonObject settings = json(machine.out).object();
    EXPECT_EQ(settings["deviceId"].toString(), "QV0001");
    EXPECT_DOUBLE_EQ(settings["highTemperature"].toDouble(), 25.5);
    EXPECT_EQ(settings["recordIntervalMinutes"].toInt(), 10);
    EXPECT_EQ(settings["timeZone"]["text"].toString(), "UTC+8:00");
    // The offset is in minutes: 8 hours times 60 gives 480.
    EXPECT_EQ(settings["timeZone"]["offsetMinutes"].toInt(), 480);
    // The key itself must be absent. An empty password in its place would leave a reader unable to
    // tell "hidden" from "none set".
    EXPECT_FALSE(settings.contains("pdfPassword"));

    // Here --json stands before the command and above it stands after: both places must work.
    const CliRunner::Result shown = cli.run({"--json", "read", "--show-password"});
    EXPECT_EQ(json(shown.out).object()["pdfPassword"].toString(), "hush");
}

TEST_F(Cli, ReadOverSerialShowsOnlyWhatTheSerialLinkReads) {
    bench.plugSerial("ttyACM0", "USB Serial Device", loggerNamed("TT0001"));

    const CliRunner::Result result = cli.run({"read", "--json"});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const QJsonObject settings = json(result.out).object();
    EXPECT_EQ(settings["link"].toString(), "serial");
    EXPECT_EQ(settings["deviceId"].toString(), "TT0001");
    // What the serial link does not read is left out, not filled with a default that could be
    // mistaken for the logger's own value.
    EXPECT_FALSE(settings.contains("temperatureUnit"));
    EXPECT_FALSE(settings.contains("stopButton"));
}

TEST_F(Cli, SeveralLoggersNeedADeviceChosenByIndexPathOrId) {
    bench.plugHid(kFirstHidPair, loggerNamed("QV0001"));
    bench.plugHid(kSecondHidPair, loggerNamed("QV0002"));

    const CliRunner::Result refused = cli.run({"read"});
    EXPECT_EQ(refused.code, 6);
    EXPECT_TRUE(refused.err.contains("2 loggers are attached"));
    EXPECT_TRUE(refused.err.contains("sim-hid-0") && refused.err.contains("sim-hid-1"));

    // One selector for each way of choosing: position in the list, path and device ID. Then come
    // an ID that no logger has and a position past the end. Those two end with 4, as when no
    // logger is attached, while naming no logger at all with two attached ends with 6.
    struct Case {
        QString selector;
        QString deviceId;
        int code;
    };
    const std::vector<Case> cases = {
        {"1", "QV0002", 0},       {"sim-hid-0", "QV0001", 0}, {"QV0002", "QV0002", 0},
        {"QV9999", QString(), 4}, {"7", QString(), 4},
    };
    for (const Case& c : cases) {
        const CliRunner::Result result = cli.run({"read", "--json", "--device", c.selector});
        EXPECT_EQ(result.code, c.code) << c.selector.toStdString() << result.err.toStdString();
        if (c.code == 0) {
            EXPECT_EQ(json(result.out).object()["deviceId"].toString(), c.deviceId);
        }
    }
}

TEST_F(Cli, ReadOutputIsATemplateThatLoadsBack) {
    LoggerState state;
    state.intervalSeconds = 1200;
    state.pdfPassword = "keep";
    bench.plugHid(kFirstHidPair, state);

    // The name is given without an ending, and the file is then looked for as saved.ftpl: the
    // command adds the ending itself.
    const CliRunner::Result result = cli.run({"read", "--output", folder.filePath("saved")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());

    const QString path = folder.filePath("saved.ftpl");
    const Outcome<TemplateSettings> loaded = loadTemplateFile(path, cli.secrets());
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    // 1200 seconds on the logger become 20 minutes in the template.
    EXPECT_EQ(loaded->values.recordInterval.toWholeNumber(), 20);
    EXPECT_EQ(loaded->values.pdfPassword.toText(), "keep");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is searched for the plain password, while the load above gets it back with the
    // runner's secrets. Together they show that it is kept, but not in readable form.
    EXPECT_FALSE(file.readAll().contains("keep")) << "the password is stored protected";
}

TEST_F(Cli, WriteSendsTheTemplateAndReadsItBack) {
    for (const bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "serial" : "hid");
        // A new bench for each link keeps one logger attached at a time; with two, the write would
        // need a --device.
        SimulatorDesk desk;
        CliRunner runner(desk);
        LoggerState held = loggerNamed("QV0001");
        // The logger holds 1 and the record below 0, so the check for 1 at the end can pass only
        // if the write leaves the logger's own flag in place.
        held.keyStopEnable = 1;
        SimulatedLogger& logger = serial ? desk.plugSerial("ttyACM0", "USB Serial Device", held)
                                         : desk.plugHid(kFirstHidPair, held);
        SETTINGDATA record;
        record.recordInterval = 15;
        record.timezone = static_cast<int>(tzShowValue().indexOf("+8:00"));
        record.h1temp = 280;
        record.l1temp = -50;
        record.h1humi = 70;
        record.l1humi = 30;
        record.setKeyStopEnable = 0; // templates do not hold the flag
        record.pdfPassword = QStringLiteral("s3cret");
        const QString path = folder.filePath(serial ? "serial.ftpl" : "hid.ftpl");
        ASSERT_TRUE(saveTemplateFile(path, record, runner.secrets()).ok());

        const CliRunner::Result result = runner.run({"write", path, "--json"});

        ASSERT_EQ(result.code, 0) << result.err.toStdString();
        EXPECT_EQ(json(result.out)["loggers"][0]["result"].toString(), "verified");
        // The template's 15 minutes arrive as 900 seconds, and the zone "+8:00" arrives as the
        // code "800". These are read from the logger's state, so they hold independently of what
        // the program reports.
        EXPECT_EQ(logger.state().intervalSeconds, 900);
        EXPECT_EQ(logger.state().highTemp, 280);
        EXPECT_EQ(logger.state().lowTemp, -50);
        EXPECT_EQ(logger.state().zoneCode, "800");
        EXPECT_EQ(logger.state().pdfPassword, "s3cret");
        // The stop key flag and the humidity limit are compared over HID only.
        if (!serial) {
            EXPECT_EQ(logger.state().keyStopEnable, 1) << "the logger's own flag stays";
            EXPECT_EQ(logger.state().highHumi, 70);
        }
    }
}

TEST_F(Cli, WriteWithABadTemplateOrBadValuesSendsNothing) {
    SimulatedLogger& logger = bench.plugHid();

    QFile broken(folder.filePath("broken.ftpl"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a template\n");
    broken.close();
    const CliRunner::Result unreadable = cli.run({"write", broken.fileName()});
    EXPECT_EQ(unreadable.code, 2);
    EXPECT_TRUE(unreadable.err.contains("Template file data error!"));

    // 721 is one minute past the upper end of the range. This file can be read and only its value
    // is wrong, unlike the broken one above, yet both must end with 2 while a working logger
    // stands ready.
    const QString tooLong = templateWith([](SETTINGDATA& r) { r.recordInterval = 721; });
    const CliRunner::Result rejected = cli.run({"write", tooLong});
    EXPECT_EQ(rejected.code, 2);
    EXPECT_TRUE(rejected.err.contains(
        "plan.ftpl: Recording interval range: 1~720 minutes; nothing was sent\n"))
        << rejected.err.toStdString();
    EXPECT_FALSE(receivedAnySet(logger));
}

TEST_F(Cli, WriteFailuresNameTheCause) {
    // The first two cases fail during the write, the third after it: the logger accepts 28.0 but
    // reports 250 tenths when asked again. All end with exit code 3, so the message is what tells
    // them apart.
    struct Case {
        const char* what;
        std::function<void(SimulatedLogger&)> misbehave;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"refuses the interval", [](SimulatedLogger& l) { l.errorReplyTo("SETTEMPPERIOD:"); },
         "kelvane-cli: QV0001: the logger refused SETTEMPPERIOD:\n"},
        {"never acknowledges the clock", [](SimulatedLogger& l) { l.noReplyTo("SETTIME:"); },
         "kelvane-cli: QV0001: no reply to SETTIME: within 0.8 s\n"},
        {"does not keep the high limit",
         [](SimulatedLogger& l) { l.replyWithValue("GETHIGHTEMP:", "250"); },
         "high temperature was read back as \"25.0\", not \"28.0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatorDesk desk;
        CliRunner runner(desk);
        c.misbehave(desk.plugHid());
        SETTINGDATA record;
        record.h1temp = 280;
        const QString path = folder.filePath("plan.ftpl");
        ASSERT_TRUE(saveTemplateFile(path, record, runner.secrets()).ok());

        const CliRunner::Result result = runner.run({"write", path});

        EXPECT_EQ(result.code, 3);
        EXPECT_TRUE(result.err.contains(c.expected)) << result.err.toStdString();
    }
}

TEST_F(Cli, TheReadBackFindsALoggerThatTakesACommandButDoesNotCarryItOut) {
    struct Case {
        const char* what;
        const char* ignored; // answered "OK" but not carried out
        std::function<void(SETTINGDATA&)> plan;
        QString expected;
    };
    // The program reports a single difference, so each case arranges which one comes first.
    // Ignoring SETTIME: leaves both clock and zone as they were. When the template's zone equals
    // the logger's, the clock is named; when the template asks for entry 15, "UTC+1:00", the zone
    // is named ahead of the clock.
    const std::vector<Case> cases = {
        {"keeps its old clock, an hour slow", "SETTIME:", [](SETTINGDATA&) {},
         "written but the clock was read back as"},
        {"keeps its zone", "SETTIME:", [](SETTINGDATA& r) { r.timezone = 15; },
         "written but the time zone was read back as \"UTC+0:00\", not \"UTC+1:00\""},
        {"keeps its timed start", "SETMULTID:BootMode:", [](SETTINGDATA&) {},
         "written but the start mode was read back as \"timed\", not \"manual\""},
        {"keeps its high limit", "SETHIGHTEMP:", [](SETTINGDATA& r) { r.h1temp = 255; },
         "written but the high temperature was read back as \"-1.0\", not \"25.5\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatorDesk desk;
        CliRunner runner(desk);
        SimulatedLogger& logger = desk.plugHid();
        // An hour behind in the zone the template writes, "+0:00".
        logger.state().clockOffsetSeconds = -3600;
        logger.state().zoneCode = QStringLiteral("000");
        // Minus 10 tenths is read back as "-1.0", far from any limit the cases write. The start
        // mode 1 reads as "timed", which the default record does not ask for. Each setting
        // therefore starts out different from the plan, and only the ignored command can leave it
        // so.
        logger.state().highTemp = -10;
        logger.state().bootMode = 1;
        logger.ignore(c.ignored);
        SETTINGDATA record;
        c.plan(record);
        const QString path = folder.filePath("plan.ftpl");
        ASSERT_TRUE(saveTemplateFile(path, record, runner.secrets()).ok());

        const CliRunner::Result result = runner.run({"write", path});

        EXPECT_EQ(result.code, 3);
        EXPECT_TRUE(result.err.contains(c.expected)) << result.err.toStdString();
    }
}

TEST_F(Cli, NoVerifySkipsTheReadBack) {
    SimulatedLogger& logger = bench.plugHid();
    // The logger answers 25.0 whatever it holds, while the template asks for 28.0. A read-back
    // would therefore fail with exit code 3, and the 0 below shows that none was made.
    logger.replyWithValue("GETHIGHTEMP:", "250");
    const QString path = templateWith([](SETTINGDATA&) {});

    const CliRunner::Result result = cli.run({"write", path, "--no-verify"});

    EXPECT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(logger.receivedCommands().count("AT+GETSN:"), 1) << "one read before the write";
}

TEST_F(Cli, ALoggerThatCannotBeOpenedIsExitFiveNamingTheNodeAndTheFix) {
    // The logger is listed but cannot be opened, which must be kept apart from finding none: exit
    // code 5 and not 4.
    bench.plugHid(kFirstHidPair, {}, SimulatedHidOptions{true, true, "/dev/hidraw3"});

    const CliRunner::Result result = cli.run({"read"});

    EXPECT_EQ(result.code, 5);
    // Three passes for a logger listed just before, not the window's eleven.
    EXPECT_LT(bench.clock().elapsed(), std::chrono::seconds(4));
    EXPECT_TRUE(result.err.contains("cannot open /dev/hidraw3")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("run \"kelvane-cli doctor\""));
}

TEST_F(Cli, MaintenanceCommandsReachTheLogger) {
    SimulatedLogger& logger = bench.plugHid();

    // The state of the simulated logger is checked after each command, since an exit code of 0
    // alone would not show that the command arrived. Restore and mode2 are given --yes because
    // nobody is there to answer their question.
    EXPECT_EQ(cli.run({"regenerate-pdf"}).code, 0);
    EXPECT_EQ(logger.state().pdfRegenerations, 1);
    EXPECT_EQ(cli.run({"restore", "--yes"}).code, 0);
    EXPECT_EQ(logger.state().restores, 1);
    EXPECT_EQ(cli.run({"mode2", "--yes"}).code, 0);
    EXPECT_EQ(logger.state().mode, 2);

    // The refusal is set up only now, after the same command has succeeded once, so the 3 below
    // comes from the logger's answer and not from the arguments.
    logger.errorReplyTo("REGENPDF:");
    const CliRunner::Result refused = cli.run({"regenerate-pdf"});
    EXPECT_EQ(refused.code, 3);
}

TEST_F(Cli, UsageErrorsAreExitOneAndHelpIsExitZero) {
    // No logger is attached in this test. Exit code 1, where a search would have ended with 4,
    // shows that the arguments are judged before any logger is looked for. The list covers a
    // missing command, an unknown one, an unknown option, a missing template, two options that
    // exclude each other, a bad option value and a surplus argument.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"read", "--bogus"},
          QStringList{"write"}, QStringList{"write", "a.ftpl", "--all", "--device", "0"},
          QStringList{"--simulate=0", "list"}, QStringList{"list", "extra"}}) {
        const CliRunner::Result result = cli.run(arguments);
        EXPECT_EQ(result.code, 1) << arguments.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
    // Help must work with nothing attached as well. The text has to start with the usage line of
    // the command asked about, so a general help page would not pass.
    for (const QString command : {"list", "read", "write", "restore", "doctor"}) {
        const CliRunner::Result help = cli.run({command, "--help"});
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(help.out.contains("Exit codes:")) << command.toStdString();
        EXPECT_TRUE(help.out.startsWith("Usage: kelvane-cli " + command))
            << help.out.left(60).toStdString();
    }
}

TEST_F(Cli, ProgressAndTraceGoToStandardErrorOnlyWhenAsked) {
    bench.plugHid();
    const QString path = templateWith([](SETTINGDATA&) {});

    // Without these options a successful command leaves standard error empty, as the list test
    // checks. Here --progress must number its steps from reading to reading back, and -v must show
    // the commands sent.
    const CliRunner::Result steps = cli.run({"write", path, "--progress"});
    ASSERT_EQ(steps.code, 0);
    EXPECT_TRUE(steps.err.contains("[1/3] reading"));
    EXPECT_TRUE(steps.err.contains("[3/3] reading back"));

    const CliRunner::Result traced = cli.run({"-v", "read"});
    EXPECT_TRUE(traced.err.contains("send: AT+GETSN:"));
    EXPECT_FALSE(traced.err.contains("1234")) << "the PDF password never reaches the trace";
}

} // namespace
