// Every row of the settings table against every part that takes it from there: a row that one
// of them does not carry fails here, whichever setting it describes.
#include "app/setting_entries.h"
#include "cli/provisioning/run_log.h"
#include "commands/read_sequence.h"
#include "commands/write_sequence.h"
#include "link/connection_manager.h"
#include "protocol/at_commands.h"
#include "protocol/reply_values.h"
#include "protocol/setting_links.h"
#include "settings/form_input.h"
#include "settings/form_rows.h"
#include "settings/setting_table.h"
#include "sim/logger_command_set.h"
#include "sim/simulator_desk.h"
#include "templates/template_form_check.h"
#include "templates/template_sections.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/capturing_trace.h"
#include "tests/support/window_fixture.h"
#include "tests/support/writable_record.h"
#include "ui_text/language.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::string nameOf(const SettingRow& row) {
    return row.key.toString().toStdString();
}

std::string nameOf(const FieldRow& row) {
    return row.control->fieldName.toString().toStdString();
}

FieldRow fieldRowOf(const TemplateOnlyRow& row) {
    return {row.field, &row.templatePlace, &row.control, nullptr};
}

// A record the form shows and the input check takes back as it stands: the limits in order
// (H2 above H1 above L1 above L2, the humidity limits apart).
SETTINGDATA formRecord() {
    SETTINGDATA record = writableRecord();
    record.h2temp = 400;
    record.l2temp = -150;
    return record;
}

// A value of the row's field that differs from formRecord's and that the input check takes:
// each limit a little lower (still in order), each list, flag and pair at 1, a text within its
// rules.
FieldValue changedValue(const FieldRow& row) {
    using Shows = SettingControl::Shows;
    const FieldValue before = formRecord().*row.field;
    switch (row.control->shows) {
    case Shows::Tenths:
    case Shows::WholeNumber:
        return *before.toWholeNumber() - 5;
    case Shows::Text:
        if (row.setting != nullptr && row.setting->range.errorTag != nullptr) {
            return row.setting->range.highest;
        }
        return row.field == &SETTINGDATA::pdfTitleColor ? QStringLiteral("A0B1C2")
                                                        : QStringLiteral("t7");
    case Shows::Position:
    case Shows::OptionalPosition:
    case Shows::Flag:
    case Shows::RuleFlag:
    case Shows::RadioPair:
    case Shows::StartMode:
    case Shows::Nothing:
        break;
    }
    return 1;
}

// The logger the table's every setting comes from over HID: the humidity model with a timed
// start.
LoggerState everySettingLogger() {
    LoggerState state;
    state.deviceId = QStringLiteral("QV0042");
    state.bootMode = 1;
    return state;
}

TEST(SettingTable, NamesNoKeyColumnOrCommandTwice) {
    struct Column {
        const char* what;
        QStringView (*of)(const SettingRow&);
    };
    const Column columns[] = {
        {"key", [](const SettingRow& row) { return row.key; }},
        {"name", [](const SettingRow& row) { return row.name; }},
        {"JSON key", [](const SettingRow& row) { return row.output.jsonKey; }},
        {"label", [](const SettingRow& row) { return row.output.label; }},
        {"run log column", [](const SettingRow& row) { return row.output.logColumn; }},
        {"template key", [](const SettingRow& row) { return row.templatePlace.key; }},
        {"control", [](const SettingRow& row) { return row.control.objectName; }},
        {"read command", [](const SettingRow& row) { return row.exchange.readBody; }},
        {"write command", [](const SettingRow& row) { return row.exchange.writeBody; }},
    };
    for (const Column& column : columns) {
        SCOPED_TRACE(column.what);
        QSet<QString> seen;
        for (const SettingRow& row : kSettingTable) {
            const QString value = column.of(row).toString();
            if (value.isEmpty()) {
                continue;
            }
            EXPECT_FALSE(seen.contains(value)) << nameOf(row) << ": " << value.toStdString();
            seen.insert(value);
        }
    }
}

TEST(SettingTable, EveryRowHasItsTwoCommandsInTheCommandSet) {
    for (const SettingRow& row : kSettingTable) {
        SCOPED_TRACE(nameOf(row));
        EXPECT_EQ(commandBody(readCommandOf(row.setting)), row.exchange.readBody.toString());
        EXPECT_EQ(commandBody(writeCommandOf(row.setting)), row.exchange.writeBody.toString());
        EXPECT_EQ(settingWrittenBy(writeCommandOf(row.setting)), &row);
        EXPECT_EQ(settingWrittenBy(readCommandOf(row.setting)), nullptr);
    }
}

// The simulator answers a row's read so that the read finds its value on each link the row
// is read over, and takes its write.
TEST(SettingTable, EveryRowsCommandsAreAnsweredByTheSimulator) {
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    SETTINGDATA record;
    record.startMode = 1;
    for (const SettingRow& row : kSettingTable) {
        SCOPED_TRACE(nameOf(row));
        LoggerState state = everySettingLogger();
        const Command read = readCommandOf(row.setting);
        const QString reply =
            QString::fromUtf8(answerCommand(state, row.exchange.readBody.toString(), now).joined());
        for (const LinkKind link : {LinkKind::Hid, LinkKind::Serial}) {
            if (link == LinkKind::Serial && !row.exchange.readOverSerial) {
                continue;
            }
            EXPECT_TRUE(answersStep(replyRule(read, link), reply))
                << reply.toStdString() << " over " << linkName(link).toStdString();
        }

        const Command write = writeCommandOf(row.setting);
        const QString text =
            recordCommandText(write, record)
                .value_or(commandText(write, QStringLiteral("20260301200000TZ:800")));
        const LoggerReply answer = answerCommand(state, text.mid(3), now);
        EXPECT_EQ(answer.value, "OK") << text.toStdString();
    }
}

// A row's template key round trips through a template; a setting that templates do not hold
// keeps the record's own value when a template is applied.
TEST(SettingTable, EveryTemplateKeyRoundTripsThroughATemplate) {
    TraceAndSecrets secrets;
    for (const SettingRow& row : kSettingTable) {
        SCOPED_TRACE(nameOf(row));
        SETTINGDATA record;
        record.*row.field = row.templatePlace.taken == TemplatePlace::Taken::Protected
                                ? FieldValue(QStringLiteral("7"))
                                : FieldValue(7);
        const Outcome<IniDocument> document = templateDocument(record, secrets.secrets);
        ASSERT_TRUE(document.ok());
        const Outcome<TemplateSettings> loaded = templateSettings(*document, secrets.secrets);
        ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();

        SETTINGDATA applied;
        applied.*row.field = FieldValue(5);
        loaded->applyTo(applied);
        if (row.templatePlace.key.isEmpty()) {
            EXPECT_EQ((applied.*row.field).toText(), "5");
            continue;
        }
        const IniEntry* entry =
            document->entry(row.templatePlace.section.toString(), row.templatePlace.key.toString());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ((applied.*row.field).toText(), "7");
    }
}

// A template without a row's key loads only when the row says that templates may lack it, and
// then the record keeps its own value of the setting.
TEST(SettingTable, ATemplateWithoutARowsKeyLoadsOnlyWhereTheRowAllowsIt) {
    TraceAndSecrets secrets;
    for (const SettingRow& row : kSettingTable) {
        if (row.templatePlace.key.isEmpty()) {
            continue;
        }
        SCOPED_TRACE(nameOf(row));
        const Outcome<IniDocument> saved = templateDocument(SETTINGDATA{}, secrets.secrets);
        ASSERT_TRUE(saved.ok());
        // The same document without the row's key, as an earlier version saved it.
        IniDocument older;
        for (const IniSection& section : saved->sections()) {
            older.addSection(section.name);
            for (const IniEntry& entry : section.entries) {
                if (section.name != row.templatePlace.section ||
                    entry.key != row.templatePlace.key.toString().toLower()) {
                    older.setValue(section.name, entry.key, entry.value);
                }
            }
        }
        const Outcome<TemplateSettings> loaded = templateSettings(older, secrets.secrets);
        ASSERT_EQ(loaded.ok(), row.templatePlace.mayBeMissing);
        if (loaded.ok()) {
            SETTINGDATA record;
            record.*row.field = FieldValue(QStringLiteral("own"));
            loaded->applyTo(record);
            EXPECT_EQ((record.*row.field).toText(), "own");
        }
    }
}

// Over HID from a logger that has every setting, read's JSON and table carry every row; over
// serial exactly the rows read over serial.
TEST(SettingTable, EveryRowReadIsInReadsJsonAndTable) {
    for (const LinkKind link : {LinkKind::Hid, LinkKind::Serial}) {
        SCOPED_TRACE(linkName(link).toStdString());
        SimulatorDesk bench;
        if (link == LinkKind::Hid) {
            bench.plugHid(kFirstHidPair, everySettingLogger());
        } else {
            bench.plugSerial(QStringLiteral("ttyACM0"), QStringLiteral("USB Serial Device"),
                             everySettingLogger());
        }
        CliRunner cli(bench);
        const CliRunner::Result json = cli.run({"read", "--json", "--show-password"});
        ASSERT_EQ(json.code, 0) << json.err.toStdString();
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
        const CliRunner::Result table = cli.run({"read", "--show-password"});
        ASSERT_EQ(table.code, 0) << table.err.toStdString();
        for (const SettingRow& row : kSettingTable) {
            SCOPED_TRACE(nameOf(row));
            const bool read = link == LinkKind::Hid || row.exchange.readOverSerial;
            EXPECT_EQ(object.contains(row.output.jsonKey.toString()), read);
            EXPECT_EQ(table.out.contains(row.output.label.toString() + "  "), read)
                << table.out.toStdString();
        }
    }
}

// A field that templates and the window hold and the logger does not round trips through a
// template, and the form can show what the template brings.
TEST(SettingTable, EveryTemplateOnlyRowRoundTripsThroughATemplate) {
    TraceAndSecrets secrets;
    for (const TemplateOnlyRow& row : kTemplateOnlyTable) {
        const FieldRow field = fieldRowOf(row);
        SCOPED_TRACE(nameOf(field));
        SETTINGDATA record = formRecord();
        record.*row.field = changedValue(field);
        const Outcome<IniDocument> document = templateDocument(record, secrets.secrets);
        ASSERT_TRUE(document.ok());
        ASSERT_NE(
            document->entry(row.templatePlace.section.toString(), row.templatePlace.key.toString()),
            nullptr);
        const Outcome<TemplateSettings> loaded = templateSettings(*document, secrets.secrets);
        ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
        EXPECT_TRUE(checkFormCanShow(loaded->values).ok());

        SETTINGDATA applied;
        loaded->applyTo(applied);
        EXPECT_EQ((applied.*row.field).toText(), (record.*row.field).toText());
    }
}

// One command run straight on the command layer against a fresh humidity-model logger on
// `kind`: the commands the logger received.
template <class Run> QStringList commandsOf(LinkKind kind, SETTINGDATA& record, Run run) {
    SimulatorDesk bench;
    SimulatedLogger& logger = kind == LinkKind::Hid ? bench.plugHid() : bench.plugSerial();
    CapturingTrace capture;
    ConnectionManager link{bench.hid(), bench.serial(), bench.clock(), capture.trace};
    QString deviceMode = QStringLiteral("QV");
    const CommandOutcome outcome =
        run({.link = link, .clock = bench.clock(), .trace = capture.trace}, record, deviceMode);
    EXPECT_EQ(outcome.ending, Ending::Done);
    return logger.receivedCommands();
}

CommandOutcome writeRun(CommandEnv env, SETTINGDATA& record, QString& deviceMode) {
    return writeDevice(std::move(env), {record, deviceMode});
}

CommandOutcome readRun(CommandEnv env, SETTINGDATA& record, QString& deviceMode) {
    return readDevice(std::move(env), {record, deviceMode});
}

// A template-only field is never sent nor read: a write of a record that differs from another
// only in it sends the very same commands, and a read sends the same and leaves it as it was,
// over either link.
TEST(SettingTable, NoTemplateOnlyRowIsSentOrRead) {
    for (const LinkKind kind : {LinkKind::Hid, LinkKind::Serial}) {
        SCOPED_TRACE(linkName(kind).toStdString());
        SETTINGDATA plain = formRecord();
        const QStringList written = commandsOf(kind, plain, writeRun);
        const QStringList read = commandsOf(kind, plain, readRun);
        ASSERT_FALSE(written.isEmpty());
        ASSERT_FALSE(read.isEmpty());
        for (const TemplateOnlyRow& row : kTemplateOnlyTable) {
            SCOPED_TRACE(nameOf(fieldRowOf(row)));
            SETTINGDATA record = formRecord();
            const FieldValue changed = changedValue(fieldRowOf(row));
            record.*row.field = changed;
            EXPECT_EQ(commandsOf(kind, record, writeRun), written);
            EXPECT_EQ(commandsOf(kind, record, readRun), read);
            EXPECT_EQ(record.*row.field, changed);
        }
    }
}

TEST(SettingTable, EveryLoggedRowHasARunLogColumn) {
    for (const SettingRow& row : kSettingTable) {
        SCOPED_TRACE(nameOf(row));
        EXPECT_EQ(RunLog::header().contains(row.output.logColumn.toString()),
                  !row.output.secret && !row.output.logColumn.isEmpty());
        EXPECT_FALSE(row.output.secret && !row.output.logColumn.isEmpty())
            << "a secret setting is never logged";
    }
}

// A row labels its control, and words the box of a value out of its range, by a tag, or by its
// own English text where the string table has no such tag.
TEST(SettingTable, ALabelComesFromItsTagOrElseFromTheRowsOwnText) {
    SettingRow row = settingRow(LoggerSetting::StartDelay);
    row.control.labelEnglish = "Buzzer";
    EXPECT_EQ(settingLabel(row), getString("START_DELAY"));
    row.control.labelTag = "NO_SUCH_TAG";
    EXPECT_EQ(settingLabel(row), "Buzzer");
    row.control.labelEnglish = nullptr;
    EXPECT_EQ(settingLabel(row), "");

    row.range.errorEnglish = "Buzzer: on or off.";
    EXPECT_EQ(rangeMessage(row), getString("START_DELAY_ERROR"));
    row.range.errorTag = "NO_SUCH_TAG";
    EXPECT_EQ(rangeMessage(row), "Buzzer: on or off.");
}

class SettingTableWindow : public WindowFixture {};

TEST_F(SettingTableWindow, EveryRowHasAControlAndALabel) {
    startUp();
    for (const SettingRow& row : kSettingTable) {
        SCOPED_TRACE(nameOf(row));
        EXPECT_NE(window.rootDlg->findChild<QWidget*>(row.control.objectName.toString()), nullptr);
        EXPECT_FALSE(settingLabel(row).isEmpty());
    }
}

// An entry made from a row shows the record's value after a reload, and the input check takes
// what it holds back into the record.
TEST_F(SettingTableWindow, EveryEntryMadeFromARowRoundTripsThroughTheForm) {
    startUp();
    for (const SettingRow* row : rowsWithEntries()) {
        SCOPED_TRACE(nameOf(*row));
        QLineEdit* entry = settingEntry(*window.rootDlg, *row);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->isVisible());
        EXPECT_EQ(entry->accessibleName(), settingLabel(*row));
        // A value the row's check takes: the top of its range, or any other.
        settingData.*row->field = FieldValue(row->range.errorTag ? row->range.highest : 3);
        EXPECT_EQ(window.reloadData(), std::nullopt);
        const QString shown = entry->text();
        settingData.*row->field = FieldValue();
        EXPECT_TRUE(window.checkInputData()) << shown.toStdString();
        EXPECT_EQ(entryText(*row, settingData), shown);
    }
}

// Every control of the form shows its field after a reload, and the input check takes what it
// holds back into the record: the field's value goes through the control and nowhere else.
TEST_F(SettingTableWindow, EveryFormRowReloadsAndReadsBackThroughTheForm) {
    startUp();
    for (const FieldRow& row : formRows()) {
        SCOPED_TRACE(nameOf(row));
        settingData = formRecord();
        ASSERT_EQ(window.reloadData(), std::nullopt);
        const FieldValue value = changedValue(row);
        settingData.*row.field = value;
        const QString startTime = QStringLiteral("2026-03-01 12:00:00");
        settingData.startTime = startTime;
        ASSERT_EQ(window.reloadData(), std::nullopt);
        ASSERT_TRUE(dialogs.boxes.empty());

        settingData.*row.field = FieldValue();
        settingData.startTime = FieldValue();
        EXPECT_TRUE(window.checkInputData());
        EXPECT_EQ((settingData.*row.field).toText().toUpper(), value.toText().toUpper());
        if (row.control->shows == SettingControl::Shows::StartMode) {
            EXPECT_EQ(settingData.startTime.toText(), startTime);
        }
    }
}

// A rejected value moves the focus to the control of its row: every field the check can stop
// at but the limits' order names exactly one control of the window.
TEST_F(SettingTableWindow, EveryFieldTheCheckStopsAtHasAControl) {
    startUp();
    for (const InputField field :
         {InputField::RecordInterval, InputField::StartDelay, InputField::PdfCompanyName,
          InputField::PdfUrl, InputField::PdfTitle, InputField::PdfShipmentId,
          InputField::PdfPassword, InputField::H2Temp, InputField::H1Temp, InputField::L1Temp,
          InputField::L2Temp, InputField::PdfTitleColor}) {
        SCOPED_TRACE(static_cast<int>(field));
        const FieldRow* row = formRowCheckedAs(field);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::count_if(
                      formRows().begin(), formRows().end(),
                      [field](const FieldRow& each) { return each.control->focusFor == field; }),
                  1)
            << "one control per field";
        EXPECT_NE(window.rootDlg->findChild<QLineEdit*>(row->control->objectName.toString()),
                  nullptr);
    }
    EXPECT_EQ(formRowCheckedAs(InputField::LimitOrder), nullptr);
}

} // namespace
