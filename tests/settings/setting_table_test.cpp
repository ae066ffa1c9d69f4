// Every row of the settings table against every part that takes it from there: a row that one
// of them does not carry fails here, whichever setting it describes.
#include "app/setting_entries.h"
#include "cli/provisioning/run_log.h"
#include "protocol/at_commands.h"
#include "protocol/reply_values.h"
#include "protocol/setting_links.h"
#include "settings/form_input.h"
#include "settings/setting_table.h"
#include "sim/logger_command_set.h"
#include "templates/template_sections.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/window_fixture.h"
#include "ui_text/language.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

std::string nameOf(const SettingRow& row) {
    return row.key.toString().toStdString();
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

} // namespace
