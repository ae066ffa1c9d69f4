#pragma once

#include "cli/provisioning/run_log.h"
#include "templates/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/provision/csv_records.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// Simulated loggers on a bench, the command line over them, and a folder for the plan and the
// run log.
class Provisioning : public ::testing::Test {
  protected:
    SimulatedLogger& plug(const QString& deviceId) {
        LoggerState state;
        state.deviceId = deviceId;
        return bench.plugHid(kFirstHidPair, state);
    }

    QString plan(int lowTenths = 20) {
        SETTINGDATA record;
        record.recordInterval = 5;
        record.h1temp = 250;
        record.l1temp = lowTenths;
        record.pdfPassword = QStringLiteral("never-logged");
        const QString path = folder.filePath("shipment.ftpl");
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    // The run log's rows, read as RFC 4180 CSV past the byte-order mark a log may start with,
    // as a spreadsheet reads it.
    std::vector<QStringList> logRows() {
        QFile file(folder.filePath("runs.csv"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            bytes.remove(0, 3);
        }
        const std::optional<std::vector<QStringList>> rows = parseCsv(bytes);
        EXPECT_TRUE(rows.has_value()) << "not well-formed CSV: " << bytes.toStdString();
        return rows.value_or(std::vector<QStringList>{});
    }

    static QString field(const QStringList& row, const char* column) {
        return row.value(RunLog::header().indexOf(QString::fromLatin1(column)));
    }

    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
};
