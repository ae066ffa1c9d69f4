/*
 * Pins the exact bytes in which audit records are hashed and signed, and checks that they can be
 * read back. The first tests cover the canonical JSON writer on its own: sorted members, no white
 * space and one form for each number and character. The later ones build on fixedRecord(), whose
 * values never vary, and compare the begun part and the ending with literal bytes or parse them
 * again. The last test covers the words that stand for the endings in those bytes. A failure
 * against the literal bytes means that records already signed would no longer verify.
 */
#include "audit/canonical_json.h"
#include "test_stores.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// The expected bytes are a C string and end at the first zero byte, so a case cannot expect a zero
// byte in the output.
struct CanonicalCase {
    const char* name;
    QJsonValue value;
    const char* bytes;
};

TEST(CanonicalJson, writesEachValueInItsOneForm) {
    // Sorting goes by byte value, not by alphabet: "B" is 0x42, "a" 0x61, "b" 0x62, and "ä" starts
    // with 0xC3 and comes last. Among the numbers, -0.0 loses its sign and 1e3 is written as 1000.
    // Some literals are split in two because a hex escape takes in every hex digit after it:
    // "\x01e" would be read as one character.
    const CanonicalCase cases[] = {
        {"members sorted by their bytes",
         QJsonObject{{QStringLiteral("b"), 1},
                     {QStringLiteral("B"), 2},
                     {QStringLiteral("a"), 3},
                     {QStringLiteral("ä"), 4}},
         "{\"B\":2,\"a\":3,\"b\":1,\"\xc3\xa4\":4}"},
        {"nested, no white space",
         QJsonObject{
             {QStringLiteral("list"),
              QJsonArray{
                  1, QJsonObject{{QStringLiteral("z"), true}, {QStringLiteral("y"), QJsonValue()}},
                  false}}},
         "{\"list\":[1,{\"y\":null,\"z\":true},false]}"},
        {"whole numbers in plain digits", QJsonArray{0, -0.0, -12, 1e3, 9007199254740991.0},
         "[0,0,-12,1000,9007199254740991]"},
        {"other numbers in their shortest form",
         QJsonArray{8.5, -0.1, 1e300, 9007199254740992.0, 2.5e-8},
         "[8.5,-0.1,1e+300,9007199254740992,2.5e-08]"},
        {"quotes, backslashes and control characters escaped",
         QJsonValue(QStringLiteral("a\"b\\c\nd\x01"
                                   "e/f")),
         "\"a\\\"b\\\\c\\u000ad\\u0001e/f\""},
        {"other characters as UTF-8", QJsonValue(QStringLiteral("温度 °C")),
         "\"\xe6\xb8\xa9\xe5\xba\xa6 \xc2\xb0"
         "C\""},
    };
    for (const CanonicalCase& item : cases) {
        EXPECT_EQ(canonicalJson(item.value), QByteArray(item.bytes)) << item.name;
    }
}

TEST(CanonicalJson, readsBackAsTheSameValue) {
    const QJsonObject value{{QStringLiteral("text"), QStringLiteral("line\n\"two\"")},
                            {QStringLiteral("numbers"), QJsonArray{8.5, -0.1, 1e300, 42}},
                            {QStringLiteral("nested"), QJsonObject{{QStringLiteral("ok"), true}}}};
    // Bytes that do not parse give an empty document, whose object() is empty too, so the
    // comparison below also catches broken JSON.
    const QJsonDocument back = QJsonDocument::fromJson(canonicalJson(value));
    EXPECT_EQ(back.object(), value);
}

// A record with every value written out, none taken from a clock, a key or the running process, so
// its bytes are the same on each run. The node, the reason and the run log are left unset and
// appear in the begun bytes as empty strings.
AuditRecord fixedRecord() {
    AuditRecord record;
    record.station = QStringLiteral("ann@bench-1");
    record.keyFingerprint = QStringLiteral("ab12");
    record.chainIndex = 7;
    record.previousHash = QByteArray(32, '\x01');
    record.utcTime = QStringLiteral("2026-03-01T08:15:00.250Z");
    record.utcOffset = QStringLiteral("+01:00");
    record.by =
        StationIdentity{QStringLiteral("ann"), QStringLiteral("Ann Example"),
                        QStringLiteral("bench-1"), QStringLiteral("1.0"),
                        ProcessIdentity{4321, QStringLiteral("boot-1"), QStringLiteral("99")}};
    record.entry.frontEnd = QStringLiteral("cli");
    record.entry.action = QStringLiteral("write");
    record.entry.deviceId = QStringLiteral("QV0001");
    record.entry.link = QStringLiteral("serial");
    record.entry.settingsBefore = QJsonObject{{QStringLiteral("tempHigh"), 25.5}};
    record.entry.settingsSent = QJsonObject{{QStringLiteral("tempHigh"), 8}};
    // The settings read back are left empty, which the closing bytes show as an empty object and
    // not as a missing member.
    record.closing =
        AuditClosing{AuditEnd{AuditEnding::NoReply,
                              QStringLiteral("AT+SETTEMPHIGH"),
                              {QStringLiteral("AT+SETTEMPHIGH:8")},
                              {}},
                     QStringLiteral("2026-03-01T08:15:09.000Z"), QStringLiteral("+01:00"),
                     ProcessIdentity{4321, QStringLiteral("boot-1"), QStringLiteral("99")}};
    return record;
}

// Records signed by this version are verified by every later one: these bytes never change.
TEST(RecordBytes, areTheSameInEveryVersionOfTheTool) {
    const AuditRecord record = fixedRecord();
    // Members stand in sorted order whatever order the record declares them in, and the previous
    // hash is written as hex, so 32 bytes of 0x01 become "01" repeated 32 times.
    EXPECT_EQ(
        record.begunBytes(),
        QByteArray(
            "{\"action\":\"write\",\"chainIndex\":7,\"computer\":\"bench-1\",\"deviceId\":"
            "\"QV0001\","
            "\"format\":1,\"frontEnd\":\"cli\",\"keyFingerprint\":\"ab12\",\"kind\":\"audit-"
            "begun\","
            "\"link\":\"serial\",\"node\":\"\",\"operator\":{\"account\":\"ann\",\"displayName\":"
            "\"Ann "
            "Example\"},\"previousHash\":\"0101010101010101010101010101010101010101010101010101"
            "010101010101\",\"process\":{\"boot\":\"boot-1\",\"id\":4321,\"started\":\"99\"},"
            "\"reason\":\"\",\"runLog\":\"\",\"settingsBefore\":{\"tempHigh\":25.5},"
            "\"settingsSent\":"
            "{\"tempHigh\":8},\"station\":\"ann@bench-1\",\"time\":\"2026-03-01T08:15:00.250Z\","
            "\"toolVersion\":\"1.0\",\"utcOffset\":\"+01:00\"}"));
    // The ending has bytes of its own and holds the hash of the begun part as recordHash. That
    // ties it to one record, so it cannot be moved to another unnoticed.
    EXPECT_EQ(
        record.closingBytes(QByteArray(32, '\x02')),
        QByteArray(
            "{\"cause\":\"AT+SETTEMPHIGH\",\"commands\":[\"AT+SETTEMPHIGH:8\"],\"endedBy\":{"
            "\"boot\":"
            "\"boot-1\",\"id\":4321,\"started\":\"99\"},\"ending\":\"no-reply\",\"format\":1,"
            "\"kind\":\"audit-ending\",\"recordHash\":"
            "\"02020202020202020202020202020202020202020202"
            "02020202020202020202\",\"settingsReadBack\":{},\"time\":\"2026-03-01T08:15:09.000Z\","
            "\"utcOffset\":\"+01:00\"}"));
}

TEST(RecordBytes, readBackAsTheRecordTheyWereMadeOf) {
    const AuditRecord record = fixedRecord();
    auto begun = AuditRecord::fromBegunBytes(record.begunBytes());
    ASSERT_TRUE(begun);
    // Writing the parsed record again and comparing the bytes covers every signed member at once,
    // including those not compared one by one below.
    EXPECT_EQ(begun->begunBytes(), record.begunBytes());
    EXPECT_EQ(begun->entry, record.entry);
    EXPECT_EQ(begun->by.process, record.by.process);
    auto closing = AuditRecord::closingFromBytes(record.closingBytes(QByteArray(32, '\x02')));
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->closing, *record.closing);
    // The hash is returned beside the closing, since it names the record the ending belongs to and
    // is not part of the ending itself.
    EXPECT_EQ(closing->begunHash, QByteArray(32, '\x02'));
    // The one form is not another's: a begun part is no ending, and damaged bytes are neither.
    EXPECT_FALSE(AuditRecord::closingFromBytes(record.begunBytes()));
    // Both forms are valid JSON with the same format number, but their kind differs, "audit-begun"
    // against "audit-ending", and they hold different members.
    EXPECT_FALSE(AuditRecord::fromBegunBytes(record.closingBytes(QByteArray(32, '\x02'))));
    // Dropping the last byte removes the closing brace, so what is left is no longer JSON.
    EXPECT_FALSE(AuditRecord::fromBegunBytes(record.begunBytes().chopped(1)));
}

// The members added later (the template, the read-back, the clock sent) are in the signed bytes
// where they apply and read back with the record; the bytes above, without them, stay as they were.
TEST(RecordBytes, carryTheTemplateTheReadBackAndTheClockSentWhereTheyApply) {
    // Starts from the same fixed record and fills only the later members. They are absent from the
    // literal bytes above, so an unset one must be left out entirely; writing it as an empty value
    // would change the bytes of older records.
    AuditRecord record = fixedRecord();
    record.entry.templateUsed = QJsonObject{{QStringLiteral("name"), QStringLiteral("cold.ftpl")},
                                            {QStringLiteral("sha256"), QStringLiteral("3f1c")}};
    record.closing->end.ending = AuditEnding::Done;
    record.closing->end.readBack = QString::fromLatin1(audit_read_back::stopped);
    record.closing->end.clockSent = QStringLiteral("2026-03-03T09:31:04+01:00");

    const QByteArray begun = record.begunBytes();
    const QByteArray closing = record.closingBytes(QByteArray(32, '\x02'));
    EXPECT_TRUE(begun.contains("\"template\":{\"name\":\"cold.ftpl\",\"sha256\":\"3f1c\"}"));
    EXPECT_TRUE(closing.contains("\"readBack\":\"stopped\""));
    EXPECT_TRUE(closing.contains("\"clockSent\":\"2026-03-03T09:31:04+01:00\""));
    const auto readBegun = AuditRecord::fromBegunBytes(begun);
    ASSERT_TRUE(readBegun);
    EXPECT_EQ(readBegun->entry, record.entry);
    const auto readClosing = AuditRecord::closingFromBytes(closing);
    ASSERT_TRUE(readClosing);
    EXPECT_EQ(readClosing->closing, *record.closing);
    // Puts the parsed closing into the record, so the text below is made from what was read back
    // and not from what was set above.
    record.closing = readClosing->closing;
    EXPECT_EQ(record.endingText(), "done, read-back stopped");
}

// The endings' words are signed with the records, so each reads back as its own ending.
TEST(RecordEndings, readBackFromTheirWordsAndTheUnendedReadAsEndedUnknown) {
    QStringList words;
    // Walks the enum by number, which covers every ending only as long as the values run without
    // gaps from Done to Unknown. An ending added after Unknown would not be tested here.
    for (int value = static_cast<int>(AuditEnding::Done);
         value <= static_cast<int>(AuditEnding::Unknown); ++value) {
        const auto ending = static_cast<AuditEnding>(value);
        EXPECT_EQ(auditEndingFromWord(auditEndingWord(ending)), ending) << value;
        // Two endings with the same word could not be told apart when a record is read back, so
        // each word must be new.
        EXPECT_FALSE(words.contains(auditEndingWord(ending))) << value;
        words.append(auditEndingWord(ending));
    }
    // A word that names no ending gives no value; it is not taken for Unknown.
    EXPECT_FALSE(auditEndingFromWord(QStringLiteral("finished")));

    AuditRecord record = fixedRecord();
    record.closing->end.ending = AuditEnding::InputRefused;
    EXPECT_EQ(record.endingText(), QStringLiteral("input-refused"));
    record.closing->end.ending = AuditEnding::Unknown;
    EXPECT_EQ(record.endingText(), QStringLiteral("ended unknown"));
    // A record without a closing reads the same as one closed as Unknown, so the text alone does
    // not tell the two apart.
    record.closing.reset();
    EXPECT_EQ(record.endingText(), QStringLiteral("ended unknown"));
}

} // namespace
