// The filters a store runs itself, in SQLite and PostgreSQL alike: the places of the records
// they pick (what the window's list shows first) are those of the records read, and a setting
// sent with another value than before is found in the records' signed bytes.
#include "audit/command_masking.h"
#include "store_cases.h"

#include <QJsonArray>

namespace {

using StoreFilters = EachStore;

QJsonObject zone(int minutes, const char* text) {
    return QJsonObject{{QStringLiteral("offsetMinutes"), minutes},
                       {QStringLiteral("text"), QString::fromLatin1(text)}};
}

struct Settings {
    const char* deviceId;
    QJsonObject before;
    QJsonObject sent;
};

TEST_P(StoreFilters, pickTheRecordsTheyAskForInTheStore) {
    const Settings made[] = {
        {"F1", {{"tempHigh", 25.0}}, {{"tempHigh", 8.0}}}, // 1: changed
        {"F1", {{"unit", "C"}}, {{"unit", "C"}}},          // 2: sent as it was
        {"F2", {}, {{"unit", "F"}}},                       // 3: none before
        {"F2", {{"zone", zone(60, "UTC+1:00")}}, {{"zone", zone(60, "UTC+1:00")}}},  // 4: same
        {"F1", {{"zone", zone(60, "UTC+1:00")}}, {{"zone", zone(120, "UTC+2:00")}}}, // 5
        {"F2", {{"unit", "C"}}, {{"unit", QJsonValue::Null}}},                       // 6: sent null
        {"F1",
         {{"pdfPassword", auditPasswordMarker()}},
         {{"pdfPassword", "unchanged"}}},             // 7: the markers differ, whatever was sent
        {"F2", {{"tempHigh", 8.0}}, {{"unit", "C"}}}, // 8: tempHigh not sent
    };
    auto trail = store.open(testStation(), clock);
    ASSERT_TRUE(trail);
    std::vector<qint64> placeOf{0};
    for (const Settings& settings : made) {
        AuditEntry entry = writeEntry(QString::fromLatin1(settings.deviceId));
        entry.settingsBefore = settings.before;
        entry.settingsSent = settings.sent;
        auto begun = trail->begin(entry);
        ASSERT_TRUE(begun) << begun.failure().message().toStdString();
        placeOf.push_back(begun->record.sequence);
    }
    struct Case {
        const char* what;
        AuditFilter filter;
        std::vector<int> picked; // the records' numbers above
    };
    const auto changed = [](const char* key, const char* device = "") {
        AuditFilter filter;
        filter.sentChanged = QString::fromLatin1(key);
        filter.deviceId = QString::fromLatin1(device);
        return filter;
    };
    AuditFilter range;
    range.firstSequence = placeOf[3];
    range.lastSequence = placeOf[5];
    AuditFilter fromSix;
    fromSix.firstSequence = placeOf[6];
    fromSix.deviceId = QStringLiteral("F2");
    const Case cases[] = {
        {"every record", {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a range of places", range, {3, 4, 5}},
        {"from a place, one logger", fromSix, {6, 8}},
        {"a number changed", changed("tempHigh"), {1}},
        {"a text sent anew, or as null", changed("unit"), {3, 6, 8}},
        {"an object changed, not one sent as it was", changed("zone"), {5}},
        {"the password's markers, judged after the store", changed("pdfPassword"), {7}},
        {"changed, of one logger", changed("zone", "F2"), {}},
        {"a key no record sent", changed("humidityHigh"), {}},
        {"a key that is not a plain name", changed("unit\"') OR 1=1 --"), {}},
    };
    auto opened = AuditStore::open(store.location(), std::chrono::seconds(5));
    ASSERT_TRUE(opened);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<qint64> expected;
        for (const int number : c.picked) {
            expected.push_back(placeOf[static_cast<std::size_t>(number)]);
        }
        auto places = (*opened)->sequences(c.filter);
        ASSERT_TRUE(places) << places.failure().message().toStdString();
        EXPECT_EQ(*places, expected);
        std::vector<qint64> read;
        auto each = (*opened)->eachRecord(
            c.filter, [&](StoredRecord record) { read.push_back(record.sequence); });
        ASSERT_TRUE(each) << each.failure().message().toStdString();
        EXPECT_EQ(read, expected);
    }
}

KELVANE_ON_EACH_STORE(StoreFilters);

} // namespace
