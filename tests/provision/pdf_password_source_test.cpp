// A template moves from the desk that saved it to a station: its PDF password opens only for
// the user and computer that protected it, so the station gives the password on its own.
#include "cli/provisioning/run_log.h"
#include "cli/write_template.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/provisioning_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Helpers for building templates whose password cannot be opened here, is missing or is damaged,
// and for looking at what reached the logger.
class PdfPasswordSource : public Provisioning {
  protected:
    // A template saved at another desk: its password protected under another user's key.
    QString templateFromAnotherDesk() {
        // The key folder is removed when this function returns, so nothing later in the test can
        // open the password with the key that sealed it.
        QTemporaryDir otherKeys;
        SecretBox otherDesk(otherKeys.path());
        SETTINGDATA record;
        record.recordInterval = 5;
        record.h1temp = 250;
        record.l1temp = 20;
        record.pdfPassword = QStringLiteral("desk-password");
        const QString path = folder.filePath("desk.ftpl");
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions can stand only in functions
        // that return void.
        EXPECT_TRUE(saveTemplateFile(path, record, otherDesk).ok());
#ifdef _WIN32
        // Windows protects for the user, whatever the key folder: the other desk is a Linux one.
        setPasswordValue(path, "{sbox1}c2VhbGVkIG9uIGFub3RoZXIgZGVzaw==");
#endif
        return path;
    }

    // Puts `value` in the place of the template's password value, as it stands in the file.
    static void setPasswordValue(const QString& path, const QByteArray& value) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        // 14 is the length of "pdfpassword = ": eleven letters, two spaces and the equals sign.
        // The key must be in the file, written in just this way.
        const qsizetype at = text.indexOf("pdfpassword = ") + 14;
        qsizetype end = at;
        // Stops before the CR or LF, so the line keeps its ending, whichever it is; a value on the
        // last line may also run to the end of the file.
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        text.replace(at, end - at, value);
        // Truncates, since a shorter value would otherwise leave the old end of the file behind
        // the new text.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Opening for writing alone empties an existing file, so loops can use one name again and
    // again. The bytes are flushed when the QFile goes out of scope, before the caller uses the
    // path.
    QString fileHolding(const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A template of this desk whose password key holds `value`, as it stands in the file.
    QString templateWithPasswordValue(const QString& value) {
        SETTINGDATA record;
        record.recordInterval = 5;
        record.h1temp = 250;
        record.l1temp = 20;
        const QString path = folder.filePath("valued.ftpl");
        // Saved with the secrets of this test's own runner and without a password, so a failure to
        // load it later comes from the value put in next.
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        setPasswordValue(path, value.toUtf8());
        return path;
    }

    // The passwords the write sent, in order.
    static QStringList passwordsSent(const SimulatedLogger& logger) {
        // An empty entry in the result means that a command clearing the password was sent; an
        // empty list means that no password command was sent at all.
        QStringList sent;
        for (const QString& command : logger.receivedCommands()) {
            if (command.startsWith("AT+SETPDFPWD:")) {
                // 13 is the length of "AT+SETPDFPWD:", so just the argument is left.
                sent.append(command.mid(13));
            }
        }
        return sent;
    }

    // Looks for commands that set something. Reads such as AT+GETSN do not count, because a run
    // may identify the logger before it refuses.
    static bool sentAnything(const SimulatedLogger& logger) {
        for (const QString& command : logger.receivedCommands()) {
            if (command.startsWith("AT+SET")) {
                return true;
            }
        }
        return false;
    }
};

// Both commands must stop with code 2 and name the option that helps, not just report that the
// password is sealed.
TEST_F(PdfPasswordSource, AnotherDesksTemplateNeedsThePasswordGivenAndSaysHow) {
    SimulatedLogger& logger = plug("QV0001");
    const QString plan = templateFromAnotherDesk();

    const CliRunner::Result write = cli.run({"write", plan});
    EXPECT_EQ(write.code, 2);
    EXPECT_TRUE(write.err.contains("the template's PDF password cannot be opened here"))
        << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("nothing was sent")) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("--pdf-password-file FILE")) << write.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));

    // The station command gets its log and a count of one, and must fail on the same template for
    // the same reason.
    const CliRunner::Result station =
        cli.run({"provision", plan, "--log", folder.filePath("runs.csv"), "--count", "1"});
    EXPECT_EQ(station.code, 2);
    EXPECT_TRUE(station.err.contains("--pdf-password-file FILE")) << station.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));
}

// The template's own password cannot be opened in any of these rows, so success shows that the
// given one is used in its place and not merely preferred to it.
TEST_F(PdfPasswordSource, ThePasswordFileOrStandardInputTakesThePlaceOfTheTemplates) {
    struct Case {
        const char* name;
        QByteArray fileBytes; // empty: the password comes on standard input
        QByteArray input;
        QString expected;
    };
    // Just the first line is the password, without its line end: "crlf-pw\r\nignored\n" gives
    // "crlf-pw". The first three rows leave the input empty, the last leaves the file empty.
    const Case cases[] = {
        {"a file with a line end", "station-pw\n", {}, "station-pw"},
        {"a file with CR LF and more lines", "crlf-pw\r\nignored\n", {}, "crlf-pw"},
        {"a file without a line end", "bare-pw", {}, "bare-pw"},
        {"standard input", {}, "piped-pw\n", "piped-pw"},
    };
    const QString plan = templateFromAnotherDesk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desk, logger and runner for each row, so a password written by the row before
        // cannot make this one pass.
        SimulatorDesk desk;
        LoggerState state;
        state.deviceId = QStringLiteral("QV0001");
        SimulatedLogger& logger = desk.plugHid(kFirstHidPair, state);
        CliRunner station(desk);
        // Copied into the lambda, which answers with the same bytes whenever it is called and
        // ignores its argument.
        const QByteArray input = c.input;
        station.standardInput = [input](qint64) { return std::optional<QByteArray>(input); };
        // A single dash in the place of a file name means standard input.
        const QString source =
            c.fileBytes.isEmpty() ? QStringLiteral("-") : fileHolding("password.txt", c.fileBytes);

        const CliRunner::Result result =
            station.run({"write", plan, "--pdf-password-file", source});

        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        EXPECT_EQ(logger.state().pdfPassword, c.expected);
        EXPECT_FALSE(result.err.contains(c.expected)) << "never echoed";
        // Standard input is asked for its line with the prompt a terminal shows.
        EXPECT_EQ(station.standardInputPrompts,
                  c.fileBytes.isEmpty() ? QStringList{"PDF password: "} : QStringList{});
    }
}

// Three ways to give no usable password; all of them must end before a setting is written.
TEST_F(PdfPasswordSource, APasswordFileThatCannotBeReadSendsNothing) {
    SimulatedLogger& logger = plug("QV0001");
    const QString plan = templateFromAnotherDesk();

    // The folder exists but this file does not, so the failure comes from opening it.
    const CliRunner::Result missing =
        cli.run({"write", plan, "--pdf-password-file", folder.filePath("nowhere.txt")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_TRUE(missing.err.contains("cannot read the PDF password from"))
        << missing.err.toStdString();

    // 5000 bytes without a line end are too much for a password; the file is refused instead of
    // being cut to length.
    const CliRunner::Result huge = cli.run(
        {"write", plan, "--pdf-password-file", fileHolding("big.txt", QByteArray(5000, 'x'))});
    EXPECT_EQ(huge.code, 2);
    EXPECT_TRUE(huge.err.contains("no password file")) << huge.err.toStdString();

    // No input was set up on this runner, so the dash has nothing to read, and the message must
    // say that standard input was the source.
    const CliRunner::Result noInput = cli.run({"write", plan, "--pdf-password-file", "-"});
    EXPECT_EQ(noInput.code, 2);
    EXPECT_TRUE(noInput.err.contains("standard input")) << noInput.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));
}

TEST_F(PdfPasswordSource, TheRunLogSaysWhereThePasswordCameFromNeverThePassword) {
    plug("QV0001");
    const QString plan = templateFromAnotherDesk();
    // The line end is not part of the password, but the search below leaves it out as well, so a
    // leak would be found with or without it.
    cli.standardInput = [](qint64) { return std::optional<QByteArray>("station-secret\n"); };

    const CliRunner::Result result =
        cli.run({"provision", plan, "--log", folder.filePath("runs.csv"), "--count", "1",
                 "--pdf-password-file", "-"});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const std::vector<QStringList> rows = logRows();
    // The heading row and one logger.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(field(rows[1], "pdf_password_source"), "standard input");
    QFile log(folder.filePath("runs.csv"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the whole log and not one column, so the password would be found
    // wherever it was written.
    EXPECT_FALSE(log.readAll().contains("station-secret"));
}

// Adding rows to a log with other headings would put values under the wrong names, so the run must
// stop before the first logger.
TEST_F(PdfPasswordSource, ARunLogWithOtherColumnsIsRefusedBeforeAnyLogger) {
    SimulatedLogger& logger = plug("QV0001");
    // A complete log with a heading and one finished row; the comparison at the end needs both to
    // be intact.
    const QString log = fileHolding("old.csv", "time_utc,device_id,result\r\nx,y,PASS\r\n");

    const CliRunner::Result result = cli.run({"provision", plan(), "--log", log, "--count", "1"});

    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.err.contains("has other columns")) << result.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte by byte, so neither a new heading nor an added row goes unnoticed.
    EXPECT_EQ(file.readAll(), "time_utc,device_id,result\r\nx,y,PASS\r\n") << "left as it was";
}

TEST_F(PdfPasswordSource, ReadCanSaveATemplateWithoutThePasswordThatOpensOnAnyDesk) {
    SimulatedLogger& logger = plug("QV0001");
    // The logger has a password, so its absence from the saved template is due to the option and
    // not to an empty logger.
    logger.state().pdfPassword = QStringLiteral("logger-pw");
    const QString path = folder.filePath("portable.ftpl");

    ASSERT_EQ(cli.run({"read", "--output", path, "--no-password"}).code, 0);
    QTemporaryDir otherKeys;
    // A box with fresh keys stands for any other desk. It could not open a password sealed here,
    // so loading without an error shows that none is left to open.
    SecretBox otherDesk(otherKeys.path());
    const Outcome<TemplateSettings> loaded = loadTemplateFile(path, otherDesk);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    EXPECT_EQ(loaded->values.pdfPassword.toText(), QString());

    // Without a file to save, the option has no meaning. That is misuse of the command line and
    // gives code 1, not the 2 of a refused run.
    const CliRunner::Result misuse = cli.run({"read", "--no-password"});
    EXPECT_EQ(misuse.code, 1);
    EXPECT_TRUE(misuse.err.contains("--no-password goes with --output"))
        << misuse.err.toStdString();
}

// An empty first line must not quietly clear the logger's password; the message points to the
// option that clears it on purpose.
TEST_F(PdfPasswordSource, AnEmptyPasswordFromAFileOrStandardInputIsRefused) {
    struct Case {
        const char* name;
        // Optional, unlike in the earlier table, because an empty file is a case of its own here
        // and has to differ from no file.
        std::optional<QByteArray> fileBytes; // none: the password comes on standard input
        QByteArray input;
    };
    // In "\nsecond-line\n" the first line is empty and the second must not be taken instead.
    const Case cases[] = {
        {"an empty file", QByteArray(), {}},
        {"a file of only a line end", QByteArray("\n"), {}},
        {"a file of only CR LF", QByteArray("\r\n"), {}},
        {"a file whose first line is empty", QByteArray("\nsecond-line\n"), {}},
        {"empty standard input", std::nullopt, ""},
        {"standard input of only a line end", std::nullopt, "\n"},
    };
    const QString plan = templateFromAnotherDesk();
    for (const Case& c : cases) {
        // Six sources and two commands make twelve runs, since both commands have to refuse.
        for (const char* command : {"write", "provision"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + command);
            SimulatorDesk desk;
            LoggerState state;
            state.deviceId = QStringLiteral("QV0001");
            // Starts with a password, so clearing it by mistake would show as a change.
            state.pdfPassword = QStringLiteral("logger-own");
            SimulatedLogger& logger = desk.plugHid(kFirstHidPair, state);
            CliRunner station(desk);
            const QByteArray input = c.input;
            station.standardInput = [input](qint64) { return std::optional<QByteArray>(input); };
            // Written anew for each run, under the same name.
            const QString source =
                c.fileBytes ? fileHolding("password.txt", *c.fileBytes) : QStringLiteral("-");
            QStringList arguments{command, plan, "--pdf-password-file", source};
            if (QLatin1String(command) == QLatin1String("provision")) {
                arguments << "--log" << folder.filePath("runs.csv") << "--count"
                          << "1";
            }

            // The refusal is checked from three sides: the exit code with its message, the
            // commands received and the password the logger still has.
            const CliRunner::Result result = station.run(arguments);

            EXPECT_EQ(result.code, 2) << result.err.toStdString();
            EXPECT_TRUE(result.err.contains("is empty; nothing was sent") &&
                        result.err.contains("--clear-pdf-password"))
                << result.err.toStdString();
            EXPECT_FALSE(sentAnything(logger));
            EXPECT_EQ(logger.state().pdfPassword, "logger-own");
        }
    }
}

// White space is not trimmed down to an empty password: the message says what was found, so a user
// who typed spaces is not told that the file was empty.
TEST_F(PdfPasswordSource, APasswordOfWhiteSpaceAloneIsRefusedLikeAnEmptyOne) {
    struct Case {
        const char* name;
        std::optional<QByteArray> fileBytes; // none: the password comes on standard input
        QByteArray input;
    };
    // The rows mix spaces, a tab, both kinds of line end and none. In " \t \nsecond-line\n" the
    // first line again decides, although a usable word follows.
    const Case cases[] = {
        {"a file of three spaces", QByteArray("   \n"), {}},
        {"a file of one space and CR LF", QByteArray(" \r\n"), {}},
        {"a file of spaces and a tab", QByteArray(" \t \nsecond-line\n"), {}},
        {"standard input of three spaces", std::nullopt, "   \n"},
        {"standard input of spaces without a line end", std::nullopt, "  "},
    };
    const QString plan = templateFromAnotherDesk();
    for (const Case& c : cases) {
        // As with the empty passwords, each row goes through both commands.
        for (const char* command : {"write", "provision"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + command);
            SimulatorDesk desk;
            LoggerState state;
            state.deviceId = QStringLiteral("QV0001");
            state.pdfPassword = QStringLiteral("logger-own");
            SimulatedLogger& logger = desk.plugHid(kFirstHidPair, state);
            CliRunner station(desk);
            const QByteArray input = c.input;
            station.standardInput = [input](qint64) { return std::optional<QByteArray>(input); };
            const QString source =
                c.fileBytes ? fileHolding("password.txt", *c.fileBytes) : QStringLiteral("-");
            QStringList arguments{command, plan, "--pdf-password-file", source};
            if (QLatin1String(command) == QLatin1String("provision")) {
                arguments << "--log" << folder.filePath("runs.csv") << "--count"
                          << "1";
            }

            const CliRunner::Result result = station.run(arguments);

            EXPECT_EQ(result.code, 2) << result.err.toStdString();
            EXPECT_TRUE(result.err.contains("holds nothing but white space; nothing was sent") &&
                        result.err.contains("--clear-pdf-password"))
                << result.err.toStdString();
            // Without this check, a run that wrote other settings first and then refused the
            // password would pass unnoticed.
            EXPECT_FALSE(sentAnything(logger));
            EXPECT_EQ(logger.state().pdfPassword, "logger-own");
        }
    }
}

TEST_F(PdfPasswordSource, ATemplateWhosePasswordIsSpacesAloneIsRefusedByTheInputCheck) {
    SimulatedLogger& logger = plug("QV0001");
    logger.state().pdfPassword = QStringLiteral("logger-own");
    SETTINGDATA record;
    record.recordInterval = 5;
    record.h1temp = 250;
    record.l1temp = 20;
    // Three spaces come from the template this time, not from the option, so the general check of
    // the input has to catch them.
    record.pdfPassword = QStringLiteral("   ");
    const QString plan = folder.filePath("spaces.ftpl");
    // Saved with this desk's own secrets, so the password opens and its content is what gets
    // judged, not its protection.
    ASSERT_TRUE(saveTemplateFile(plan, record, cli.secrets()).ok());

    const CliRunner::Result result = cli.run({"write", plan});

    EXPECT_EQ(result.code, 2) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("A password of spaces alone cannot be used"))
        << result.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));
    EXPECT_EQ(logger.state().pdfPassword, "logger-own");
}

// Contradictory options are turned down as misuse, with code 1, instead of letting the last one
// win.
TEST_F(PdfPasswordSource, ThePasswordOptionsGivenTwiceOrTogetherAreMisuse) {
    SimulatedLogger& logger = plug("QV0001");
    logger.state().pdfPassword = QStringLiteral("logger-own");
    const QString plan = templateFromAnotherDesk();
    const QString first = fileHolding("first.txt", "first-pw\n");
    const QString second = fileHolding("second.txt", "second-pw\n");
    // Added to the rows that use provision, so that a missing log or count cannot be the reason
    // for their failure.
    const QStringList logArguments{"--log", folder.filePath("runs.csv"), "--count", "1"};
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // Naming the same file twice is refused as well: repeating the option is the fault, whether or
    // not the values agree. One row uses the form with an equals sign, and the last one swaps the
    // order of the two options.
    const Case cases[] = {
        {{"write", plan, "--pdf-password-file", first, "--pdf-password-file", second},
         "--pdf-password-file is given more than once"},
        {{"write", plan, "--pdf-password-file", first, "--pdf-password-file", first},
         "--pdf-password-file is given more than once"},
        {{"write", plan, "--pdf-password-file=" + first, "--clear-pdf-password"},
         "--pdf-password-file and --clear-pdf-password exclude each other"},
        {QStringList{"provision", plan, "--pdf-password-file", first, "--pdf-password-file",
                     second} +
             logArguments,
         "--pdf-password-file is given more than once"},
        {QStringList{"provision", plan, "--clear-pdf-password", "--pdf-password-file", first} +
             logArguments,
         "--pdf-password-file and --clear-pdf-password exclude each other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRunner::Result result = cli.run(c.arguments);
        EXPECT_EQ(result.code, 1);
        // Checks the wording too, since code 1 alone would not tell one misuse from another.
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.message)))
            << result.err.toStdString();
    }
    EXPECT_FALSE(sentAnything(logger));
    EXPECT_EQ(logger.state().pdfPassword, "logger-own");
}

// A template without a password (saved without it, or an older one with an empty password)
// leaves each logger its own password, sent back to it as it was read; only
// --clear-pdf-password clears it.
TEST_F(PdfPasswordSource, ATemplateWithoutAPasswordLeavesEachLoggerItsOwn) {
    // This logger serves just to save a template; the loop below writes to others.
    SimulatedLogger& desk = plug("QV0001");
    desk.state().pdfPassword = QStringLiteral("desk-own");
    const QString leftOut = folder.filePath("left-out.ftpl");
    ASSERT_EQ(cli.run({"read", "--output", leftOut, "--no-password"}).code, 0);
    // The key is there with nothing behind it, whereas the first template was saved with
    // --no-password; the two must act alike.
    const QString older = templateWithPasswordValue(QString());

    struct Case {
        const char* name;
        QString templatePath;
        QStringList options;
        QString expected; // the logger's password afterwards, and the one sent
        const char* source;
    };
    // Without the clearing option the logger's "station-own" stays and the source is "logger".
    // With it the password becomes empty and the source is "cleared". The last row shows that a
    // password sealed on another desk is no obstacle when it is to be cleared anyway.
    const Case cases[] = {
        {"saved with --no-password", leftOut, {}, "station-own", "logger"},
        {"an older template with an empty password", older, {}, "station-own", "logger"},
        {"saved with --no-password, cleared", leftOut, {"--clear-pdf-password"}, "", "cleared"},
        {"an older one, cleared", older, {"--clear-pdf-password"}, "", "cleared"},
        {"another desk's, cleared",
         templateFromAnotherDesk(),
         {"--clear-pdf-password"},
         "",
         "cleared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the bench that the fixture's loggers are plugged into, so the logger of this row
        // is alone on its desk.
        SimulatorDesk bench;
        LoggerState state;
        state.deviceId = QStringLiteral("QV0002");
        // Differs from "desk-own", so a password carried over from the logger that was read would
        // be noticed.
        state.pdfPassword = QStringLiteral("station-own");
        SimulatedLogger& logger = bench.plugHid(kFirstHidPair, state);
        CliRunner station(bench);

        const CliRunner::Result result =
            station.run(QStringList{"write", c.templatePath, "--json"} + c.options);

        ASSERT_EQ(result.code, 0) << result.err.toStdString();
        EXPECT_EQ(logger.state().pdfPassword, c.expected);
        // Compares the whole list: the password is sent exactly once, even when it stays the same.
        // An empty expected value still stands for one command, the one that clears.
        EXPECT_EQ(passwordsSent(logger), QStringList{c.expected});
        // The standard output has to be JSON and nothing else; with other text mixed in, the parse
        // would fail and the source would come out empty.
        const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
        EXPECT_EQ(json["pdfPasswordSource"].toString(), QString::fromLatin1(c.source));
    }
}

TEST_F(PdfPasswordSource, ALoggersOwnPasswordThatFailsTheChecksIsNamedAsTheLoggers) {
    SimulatedLogger& logger = plug("QV0001");
    // 26 characters, as the text says of itself. The logger accepts it here because the state is
    // set directly, past the checks of a write.
    logger.state().pdfPassword = QStringLiteral("twenty-six-characters-long");
    const QString leftOut = folder.filePath("left-out.ftpl");
    // Reading does not fail on such a password, so the fault comes up later, when the write would
    // send it back.
    ASSERT_EQ(cli.run({"read", "--output", leftOut, "--no-password"}).code, 0);
    // Forgets the commands of the read, so the check below concerns the write alone.
    logger.clearReceivedCommands();

    const CliRunner::Result result = cli.run({"write", leftOut});

    EXPECT_EQ(result.code, 2);
    // Names the logger as the source and the template as the one that leaves the password to it;
    // blaming the template would send the user to a file with no password in it.
    EXPECT_TRUE(result.err.contains("the logger's own PDF password, which left-out.ftpl leaves "
                                    "it, does not pass the checks"))
        << result.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));
    EXPECT_EQ(logger.state().pdfPassword, "twenty-six-characters-long");
}

TEST_F(PdfPasswordSource, EveryStationLoggerKeepsItsOwnPasswordAndTheRunLogSaysSo) {
    SimulatedLogger& first = plug("QV0001");
    first.state().pdfPassword = QStringLiteral("first-own");
    const QString leftOut = folder.filePath("left-out.ftpl");
    // Done while one logger is plugged in, so there is no doubt which one is read; the second
    // joins afterwards.
    ASSERT_EQ(cli.run({"read", "--output", leftOut, "--no-password"}).code, 0);
    LoggerState state;
    state.deviceId = QStringLiteral("QV0002");
    // Two different passwords, so one logger's password written to the other would show.
    state.pdfPassword = QStringLiteral("second-own");
    SimulatedLogger& second = bench.plugHid(kSecondHidPair, state);

    const CliRunner::Result result =
        cli.run({"provision", leftOut, "--log", folder.filePath("runs.csv"), "--count", "2"});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(first.state().pdfPassword, "first-own");
    EXPECT_EQ(second.state().pdfPassword, "second-own");
    const std::vector<QStringList> rows = logRows();
    // The heading row and two loggers.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(field(rows[1], "pdf_password_source"), "logger");
    EXPECT_EQ(field(rows[2], "pdf_password_source"), "logger");
}

// Only a protected password that is in good form and does not open here is blamed on the
// user and computer that saved the template; every other fault of it is named for what it is.
TEST_F(PdfPasswordSource, ATemplatesPasswordFaultIsNamedForWhatItIs) {
    SimulatedLogger& logger = plug("QV0001");
    const QString blamed = QStringLiteral("protected for the user and computer");
    struct Case {
        const char* name;
        QString value; // the password's value in the file
        const char* cause;
    };
    // A vector and not an array, because one more row may be added below. The first two values
    // carry no marker and are judged as plain passwords; the other two have the marker with bad or
    // no content behind it.
    std::vector<Case> cases = {
        {"a plain password with a semicolon", QStringLiteral("ab;cd"),
         "Template file data error! (Input password character error)"},
        {"a plain password with a tab", QStringLiteral("ab\tcd"),
         "Template file data error! (Input password character error)"},
        {"a protected value that is no base64", SecretBox::marker() + QStringLiteral("not*base64"),
         "Template file data error! (The protected password is damaged)"},
        {"an empty protected value", SecretBox::marker(),
         "Template file data error! (The protected password is damaged)"},
    };
    // A sealed value has a length of its own only where the key file's encryption seals it.
    if (SecretBox::marker() == QStringLiteral("{sbox1}")) {
        // Four base64 characters hold just three bytes, so the text decodes but is too short to be
        // a sealed password.
        cases.push_back({"a protected value cut short",
                         SecretBox::marker() + QStringLiteral("QUJD"),
                         "Template file data error! (The protected password is damaged)"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString plan = templateWithPasswordValue(c.value);

        const CliRunner::Result result = cli.run({"write", plan});

        EXPECT_EQ(result.code, 2);
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.cause))) << result.err.toStdString();
        // Sending the user to another computer would not help with a damaged value, so that advice
        // must be absent.
        EXPECT_FALSE(result.err.contains(blamed)) << result.err.toStdString();
    }
    EXPECT_FALSE(sentAnything(logger));

    // The counter-check: a sound value sealed elsewhere does get the advice. Without it, the
    // checks for its absence would still pass if the wording changed.
    const CliRunner::Result elsewhere = cli.run({"write", templateFromAnotherDesk()});
    EXPECT_EQ(elsewhere.code, 2);
    EXPECT_TRUE(elsewhere.err.contains(blamed)) << elsewhere.err.toStdString();
}

} // namespace
