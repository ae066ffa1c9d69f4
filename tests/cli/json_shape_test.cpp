// Every command's JSON, on success and on failure, against the shapes docs/json.md describes.
#include "templates/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs commands with --json against simulated loggers and checks the printed objects for their
// keys, their types and their agreement with the exit code. A shape is a list of keys with types
// that expectShape() walks over an object; expectHead() then ties "ok" and "error" to the exit
// code. runJson() runs a command and parses its output as one document, whereas the provision
// tests, whose output goes line by line, call the runner themselves. Shapes state the least an
// object must hold, so the tests compare single values on top.
enum class Type { String, Number, Bool, Object, Array, StringOrNull, ObjectOrNull };

struct Key {
    const char* name;
    Type type;
};
using Shape = std::vector<Key>;

// Takes the first shape by value and appends to that copy, so a shared constant such as `head`
// stays as it is when others are built from it.
Shape operator+(Shape first, const Shape& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The documented shapes.
const Shape head = {{"jsonVersion", Type::Number}, {"ok", Type::Bool}, {"command", Type::String}};
const Shape errorShape = {
    {"kind", Type::String}, {"exitCode", Type::Number}, {"message", Type::String}};
// Not built from `head`, because "command" may be null here: a mistyped command such as "lst"
// leaves none to name.
const Shape failureShape = Shape{{"jsonVersion", Type::Number},
                                 {"ok", Type::Bool},
                                 {"command", Type::StringOrNull},
                                 {"device", Type::StringOrNull},
                                 {"error", Type::Object}};
// An item has neither "ok" nor "command", as the list command prints a bare array without a head.
const Shape listItemShape = {{"jsonVersion", Type::Number}, {"index", Type::Number},
                             {"link", Type::String},        {"path", Type::String},
                             {"ids", Type::String},         {"deviceId", Type::StringOrNull}};
// Built when the program starts. Constants within one source file are initialised from top to
// bottom, so `head` and `loggerShape` must stay above the shapes that add to them.
const Shape readShape = head + Shape{{"deviceId", Type::String},
                                     {"link", Type::String},
                                     {"path", Type::String},
                                     {"deviceTime", Type::String},
                                     {"timeZone", Type::Object},
                                     {"temperatureUnit", Type::String},
                                     {"recordIntervalMinutes", Type::Number},
                                     {"startDelayMinutes", Type::Number},
                                     {"highTemperature", Type::Number},
                                     {"lowTemperature", Type::Number},
                                     {"stopButton", Type::Bool},
                                     {"startMode", Type::String}};
// "error" is left out because it is there only after a failure; expectHead() looks for it
// according to the exit code.
const Shape writeShape =
    head + Shape{{"template", Type::String}, {"pdfPasswordSource", Type::String},
                 {"verify", Type::Bool},     {"loggers", Type::Array},
                 {"passed", Type::Number},   {"failed", Type::Number}};
const Shape loggerShape = {{"jsonVersion", Type::Number},
                           {"deviceId", Type::StringOrNull},
                           {"link", Type::String},
                           {"path", Type::String},
                           {"result", Type::String}};
const Shape provisionLoggerShape = head + loggerShape + Shape{{"event", Type::String}};
const Shape provisionSummaryShape =
    head +
    Shape{{"event", Type::String},  {"template", Type::String}, {"pdfPasswordSource", Type::String},
          {"passed", Type::Number}, {"failed", Type::Number},   {"unlogged", Type::Array}};
const Shape maintenanceShape = head + Shape{{"device", Type::String}, {"link", Type::String}};
const Shape doctorShape =
    head + Shape{{"simulated", Type::Bool}, {"devices", Type::Array}, {"fixes", Type::Array}};

bool hasType(const QJsonValue& value, Type type) {
    switch (type) {
    case Type::String:
        return value.isString();
    case Type::Number:
        // JSON has one kind of number, so isDouble() holds for whole numbers such as the exit code
        // as well.
        return value.isDouble();
    case Type::Bool:
        return value.isBool();
    case Type::Object:
        return value.isObject();
    case Type::Array:
        return value.isArray();
    case Type::StringOrNull:
        // A missing key reads as undefined, which is neither a string nor null, so "or null" still
        // demands that the key be there.
        return value.isString() || value.isNull();
    case Type::ObjectOrNull:
        return value.isObject() || value.isNull();
    }
    // Reached only by a value outside the enumeration. With no default label in the switch, a
    // compiler can warn about a new Type that has no case.
    return false;
}

void expectShape(const QJsonObject& object, const Shape& shape) {
    // Keys that the shape does not name pass unnoticed. The checks do not stop at the first fault,
    // so one run lists all the missing and mistyped keys.
    for (const Key& key : shape) {
        EXPECT_TRUE(object.contains(key.name))
            << "no \"" << key.name << "\" in " << QJsonDocument(object).toJson().toStdString();
        EXPECT_TRUE(hasType(object[key.name], key.type))
            << "\"" << key.name << "\" of the wrong type in "
            << QJsonDocument(object).toJson().toStdString();
    }
}

// What every top-level object promises: its version, "ok" as the exit code says, and an
// error that repeats the exit code when it failed.
void expectHead(const QJsonObject& object, int exitCode) {
    EXPECT_EQ(object["jsonVersion"].toInt(), 1);
    // toBool() gives false for a missing "ok" as well, so on a failure this check alone would not
    // notice its absence; callers run expectShape() first for that.
    EXPECT_EQ(object["ok"].toBool(), exitCode == 0);
    if (exitCode != 0) {
        // ASSERT leaves only this function and the calling test goes on; it spares the checks
        // below from looking into an error that is not there.
        ASSERT_TRUE(object["error"].isObject()) << QJsonDocument(object).toJson().toStdString();
        expectShape(object["error"].toObject(), errorShape);
        EXPECT_EQ(object["error"]["exitCode"].toInt(), exitCode);
    } else {
        // On success the key must be absent altogether; a null "error" fails here.
        EXPECT_FALSE(object.contains("error"));
    }
}

QJsonDocument parsed(const QString& text) {
    QJsonParseError error{};
    // fromJson() reports an error for anything but white space after the document, so a second
    // object or a stray progress line on standard output is caught here. The null document it then
    // returns gives an empty object, on which the caller's shape check fails too.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << "not one JSON document: " << text.toStdString();
    return document;
}

// Wants whole seconds and an offset in digits with a colon: a time ending in T08:05:09+08:00
// matches, one ending in "Z" or with fractions of a second does not.
const QRegularExpression
    isoWithOffset(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));

class JsonShape : public ::testing::Test {
  protected:
    SimulatedLogger& plug(const char* deviceId) {
        LoggerState state;
        state.deviceId = QString::fromLatin1(deviceId);
        // Each logger gets the same pair and differs only in its ID, so two of them can be told
        // apart by the ID and by their place on the bench.
        return bench.plugHid(kFirstHidPair, state);
    }

    QString plan() {
        SETTINGDATA record;
        record.recordInterval = 5;
        record.h1temp = 250;
        record.l1temp = 20;
        record.timezone = 27; // +8:00
        // A password in the template is what lets the write test expect "template" as
        // pdfPasswordSource.
        record.pdfPassword = QStringLiteral("pw");
        const QString path = folder.filePath("plan.ftpl");
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    // Runs the command; its standard output must be one JSON document.
    std::pair<int, QJsonDocument> runJson(QStringList arguments) {
        arguments.append(QStringLiteral("--json"));
        const CliRunner::Result result = cli.run(arguments);
        return {result.code, parsed(result.out)};
    }

    // The failure object of a command that printed no result of its own.
    void expectFailure(const QStringList& arguments, int exitCode, const char* kind,
                       const QJsonValue& command, const QJsonValue& device) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto [code, document] = runJson(arguments);
        EXPECT_EQ(code, exitCode);
        const QJsonObject object = document.object();
        expectShape(object, failureShape);
        // Given the code that was returned, not the expected one: if the two differ, the line
        // above has already said so, and this still checks that the object agrees with its own
        // run.
        expectHead(object, code);
        EXPECT_EQ(object["error"]["kind"].toString(), kind);
        // An empty QJsonValue is null and does not equal the undefined value of a missing key, so
        // the key must be printed even when there is nothing to name.
        EXPECT_EQ(object["command"], command);
        EXPECT_EQ(object["device"], device);
        // The "kelvane-cli: " that heads a message on standard error must not get into the JSON.
        EXPECT_FALSE(object["error"]["message"].toString().startsWith("kelvane-cli:"));
    }

    // Declared before `cli`, which is built on it: members are initialised in order of
    // declaration.
    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
};

TEST_F(JsonShape, ListIsAnArrayOfLoggersAndEmptyWithoutOne) {
    auto [noneCode, none] = runJson({"list"});
    // The list command is the exception among failures: with no logger it returns 4 but prints an
    // empty array, not a failure object, which is why expectHead() has no part here.
    EXPECT_EQ(noneCode, 4);
    EXPECT_TRUE(none.isArray());
    EXPECT_TRUE(none.array().isEmpty());

    plug("QV0001");
    plug("QV0002");
    const auto [code, document] = runJson({"list"});
    EXPECT_EQ(code, 0);
    ASSERT_EQ(document.array().size(), 2);
    for (const QJsonValue& logger : document.array()) {
        expectShape(logger.toObject(), listItemShape);
    }
}

TEST_F(JsonShape, ReadGivesTimesWithTheirOffsetAndTheZoneInMinutes) {
    plug("QV0001");
    const auto [code, document] = runJson({"read"});
    ASSERT_EQ(code, 0);
    const QJsonObject object = document.object();
    expectShape(object, readShape);
    expectHead(object, code);
    EXPECT_EQ(object["command"].toString(), "read");
    EXPECT_TRUE(isoWithOffset.match(object["deviceTime"].toString()).hasMatch())
        << object["deviceTime"].toString().toStdString();
    EXPECT_TRUE(object["deviceTime"].toString().endsWith("+08:00"));
    // 8 hours * 60 = 480 minutes, the same offset that ends the device time above.
    EXPECT_EQ(object["timeZone"]["offsetMinutes"].toInt(), 480);
    EXPECT_EQ(object["timeZone"]["text"].toString(), "UTC+8:00");
    // Checked apart because readShape has no humidity key.
    EXPECT_TRUE(object["highHumidityPercent"].isDouble());
}

TEST_F(JsonShape, WriteHasOneShapeForOneLoggerAndForAll) {
    plug("QV0001");
    const QString template_ = plan();
    const auto [oneCode, one] = runJson({"write", template_});
    // The second logger refuses one setting while the first still succeeds. One failure among the
    // two is enough for exit code 3, and the top-level error takes its kind, "refused".
    plug("QV0002").errorReplyTo("SETHIGHTEMP:");
    const auto [allCode, all] = runJson({"write", template_, "--all"});

    EXPECT_EQ(oneCode, 0);
    EXPECT_EQ(allCode, 3);
    for (const auto& [code, document] : {std::pair{oneCode, one}, std::pair{allCode, all}}) {
        const QJsonObject object = document.object();
        expectShape(object, writeShape);
        expectHead(object, code);
        EXPECT_EQ(object["command"].toString(), "write");
        EXPECT_TRUE(QDir::isAbsolutePath(object["template"].toString()));
        // With the platform's separators, as the user's own tools show paths.
        EXPECT_EQ(object["template"].toString(),
                  QDir::toNativeSeparators(QFileInfo(template_).absoluteFilePath()));
        EXPECT_EQ(object["pdfPasswordSource"].toString(), "template");
        for (const QJsonValue& logger : object["loggers"].toArray()) {
            expectShape(logger.toObject(), loggerShape);
        }
    }
    EXPECT_EQ(one["loggers"].toArray().size(), 1);
    // ASSERT, since the second entry is read below; it is QV0002, the loggers being listed in the
    // order they were plugged in.
    ASSERT_EQ(all["loggers"].toArray().size(), 2);
    EXPECT_EQ(all["error"]["kind"].toString(), "refused");
    const QJsonObject refused = all["loggers"][1].toObject();
    EXPECT_EQ(refused["result"].toString(), "failed");
    // The error inside a logger's entry also names the step that failed, which the top-level error
    // need not do.
    expectShape(refused["error"].toObject(), errorShape + Shape{{"step", Type::String}});
    EXPECT_EQ(refused["error"]["step"].toString(), "write");
}

TEST_F(JsonShape, ProvisionPrintsALineForEachLoggerAndASummary) {
    plug("QV0001");
    plug("QV0002");
    const CliRunner::Result result = cli.run(
        {"provision", plan(), "--log", folder.filePath("runs.csv"), "--count", "2", "--json"});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    // Two loggers and the summary make three lines. Each line is parsed by itself, so an object
    // spread over several lines would fail.
    ASSERT_EQ(lines.size(), 3) << result.out.toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject object = parsed(lines[i]).object();
        const bool summary = i == lines.size() - 1;
        expectShape(object, summary ? provisionSummaryShape : provisionLoggerShape);
        expectHead(object, 0);
        EXPECT_EQ(object["event"].toString(), summary ? "summary" : "logger");
    }
}

TEST_F(JsonShape, MaintenanceAndDoctorHaveTheirObjects) {
    plug("QV0001");
    // The first list is spelled out as a QStringList because the element type of the loop is
    // deduced from it; bare braces alone would not compile.
    for (const QStringList& arguments :
         {QStringList{"regenerate-pdf"}, {"restore", "--yes"}, {"mode2", "--yes"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto [code, document] = runJson(arguments);
        EXPECT_EQ(code, 0);
        expectShape(document.object(), maintenanceShape);
        expectHead(document.object(), code);
        EXPECT_EQ(document["command"].toString(), arguments.front());
        EXPECT_EQ(document["device"].toString(), "sim-hid-0");
    }

    const auto [doctorCode, doctor] = runJson({"doctor"});
    expectShape(doctor.object(), doctorShape);
    // The doctor's exit code is not fixed here; "ok" and "error" only have to agree with whatever
    // it was.
    expectHead(doctor.object(), doctorCode);
}

TEST_F(JsonShape, EveryFailureStillPrintsOneObject) {
    // The order of these calls matters, as the first four run with no logger plugged in. A missing
    // template gives 2 and an unconfirmed restore gives 1, not the 4 for no logger, so both are
    // found out before a logger is looked for.
    expectFailure({"read"}, 4, "no-logger", "read", QJsonValue());
    expectFailure({"lst"}, 1, "usage", QJsonValue(), QJsonValue());
    expectFailure({"write", folder.filePath("missing.ftpl")}, 2, "bad-input", "write",
                  QJsonValue());
    expectFailure({"restore"}, 1, "not-confirmed", "restore", QJsonValue());

    plug("QV0001").errorReplyTo("GETSN:");
    // The refused GETSN: leaves the ID unknown, so the device goes by its port name.
    expectFailure({"read"}, 3, "refused", "read", "sim-hid-0");
    plug("QV0002");
    // With two loggers and none chosen there is no single device to name, hence the null.
    expectFailure({"read"}, 6, "ambiguous", "read", QJsonValue());
}

TEST_F(JsonShape, AStationThatCannotStartPrintsItsFailureOnOneLine) {
    plug("QV0001");
    QFile broken(folder.filePath("broken.ftpl"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a template\n");
    // Closed before the run so that the text is on disk when the command reads the file.
    broken.close();
    const struct {
        const char* what;
        QString templatePath;
        QString logPath;
        const char* kind;
    } cases[] = {
        {"bad template", broken.fileName(), folder.filePath("runs.csv"), "bad-input"},
        {"run log a folder", plan(), folder.path(), "run-log"},
        {"run log in no folder", plan(), folder.filePath("missing/runs.csv"), "run-log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The three cases share exit code 2; the kind is what tells a bad template from a run log
        // that cannot be written.
        const CliRunner::Result result =
            cli.run({"provision", c.templatePath, "--log", c.logPath, "--json"});

        EXPECT_EQ(result.code, 2);
        ASSERT_TRUE(result.out.endsWith('\n'));
        // A single line end, at the very end: a reader that takes the station's output line by
        // line gets the failure as one line too.
        ASSERT_EQ(result.out.count('\n'), 1) << "not one line: " << result.out.toStdString();
        const QJsonObject object = parsed(result.out).object();
        expectShape(object, failureShape);
        expectHead(object, result.code);
        EXPECT_EQ(object["command"].toString(), "provision");
        EXPECT_EQ(object["error"]["kind"].toString(), c.kind);
    }
}

TEST_F(JsonShape, ProgressStillGoesToStandardErrorWhenAsked) {
    plug("QV0001");
    const CliRunner::Result result = cli.run({"write", plan(), "--json", "--progress"});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // Parsing standard output as one document also shows that no progress line got into it.
    expectShape(parsed(result.out).object(), writeShape);
    EXPECT_TRUE(result.err.contains("[1/3] reading")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("[3/3] reading back")) << result.err.toStdString();
}

} // namespace
