#include "store_cases.h"

AuditEntry writeEntry(const QString& deviceId) {
    AuditEntry entry;
    entry.frontEnd = QStringLiteral("cli");
    entry.action = QStringLiteral("write");
    entry.deviceId = deviceId;
    entry.link = QStringLiteral("hid");
    entry.settingsBefore = QJsonObject{{QStringLiteral("tempHigh"), 25.0}};
    entry.settingsSent = QJsonObject{{QStringLiteral("tempHigh"), 8.0}};
    return entry;
}

AuditEnd doneEnd() {
    return AuditEnd{AuditEnding::Done,
                    QString(),
                    {QStringLiteral("AT+SETTEMPHIGH:8.0")},
                    QJsonObject{{QStringLiteral("tempHigh"), 8.0}}};
}

void appendWrites(AuditTrail& trail, int count) {
    for (int number = 1; number <= count; ++number) {
        auto begun = trail.begin(writeEntry(QStringLiteral("W%1").arg(number, 4, 10, QChar(u'0'))));
        ASSERT_TRUE(begun) << begun.failure().message().toStdString();
        auto ended = trail.end(*begun, doneEnd());
        ASSERT_TRUE(ended) << ended.failure().message().toStdString();
    }
}

std::vector<AuditRecord> recordsOf(AuditTrail& trail, const AuditFilter& filter) {
    auto records = trail.records(filter);
    if (!records) {
        ADD_FAILURE() << records.failure().message().toStdString();
        return {};
    }
    return std::move(*records);
}

VerifyReport verifyOf(AuditTrail& trail) {
    auto report = trail.verify();
    if (!report) {
        ADD_FAILURE() << report.failure().message().toStdString();
        return {};
    }
    return std::move(*report);
}
