// Feeds arbitrary bytes to the reply parsers: the value after a key, the value without a
// prefix, whole numbers, seconds to minutes, the clock reply split, and the serial line
// decoding. Besides crashes and undefined behaviour it checks what each parser promises.
//
// Input: the first byte picks a search key, the rest is the reply, taken as a HID reply
// (Latin-1, NULs removed) and as a serial line (UTF-8).
#include "clocks/clock_strings.h"
#include "protocol/reply_values.h"
#include "protocol/serial_decoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborts, since libFuzzer takes an abort for a crash and keeps the input that led to it. It does
// not return, so the code after a failed check may rely on what was checked.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_reply_parsers: %s\n", what);
    std::abort();
}

// One byte picks both the command and the form of the key: the remainder picks the command, the
// quotient modulo 4 the form. With 10 commands, 23 would pick command 3 and, by 23 / 10 = 2, the
// fixed key "UNIT:", which leaves the command unused.
QString pickKey(std::uint8_t selector) {
    const Command command = kAllCommands[selector % kAllCommands.size()];
    switch ((selector / kAllCommands.size()) % 4) {
    case 0:
        return commandText(command);
    case 1:
        return commandBody(command);
    case 2:
        return QStringLiteral("UNIT:");
    default:
        return QStringLiteral("BootTime:");
    }
}

// Works the answer out a second way: the rest of the reply after the first occurrence of the key,
// with each ';' removed. For the key "UNIT:", the reply "UNIT:a;b;" must give "ab".
void checkValueAfterKey(const QString& reply, const QString& key) {
    const std::optional<QString> value = valueAfterKey(reply, key);
    const qsizetype at = reply.indexOf(key);
    // A key at the very end of the reply still has a value, the empty text; only a missing key
    // gives none.
    if (value.has_value() != (at >= 0)) {
        fail("a value after a key exists exactly when the key does");
    }
    if (!value) {
        return;
    }
    if (value->contains(QLatin1Char(';'))) {
        fail("a value after a key keeps a ';'");
    }
    QString expected = reply.mid(at + key.size());
    expected.remove(QLatin1Char(';'));
    if (*value != expected) {
        fail("the value after a key is not the rest of the reply");
    }
}

// Compares lengths only: what was removed must be a whole number of prefixes, none included. The
// prefix must not be empty, as its size is the divisor.
void checkValueWithoutPrefix(const QString& reply, const QString& prefix) {
    const QString value = valueWithoutPrefix(reply, prefix);
    // The second test is needed because a value longer than the reply by exactly one prefix also
    // leaves the remainder 0.
    if ((reply.size() - value.size()) % prefix.size() != 0 || value.size() > reply.size()) {
        fail("removing a prefix removed something else");
    }
}

// Text that does not parse passes unchecked; what does parse must be, apart from white space
// around it, at most one leading sign and then ASCII digits.
void checkWholeNumber(const QString& text) {
    const std::optional<long long> number = parseWholeNumber(text);
    if (!number) {
        return;
    }
    const QString trimmed = text.trimmed();
    bool hasDigit = false;
    for (qsizetype at = 0; at < trimmed.size(); ++at) {
        const QChar c = trimmed.at(at);
        const bool sign = at == 0 && (c == u'+' || c == u'-');
        // The range is spelled out because QChar::isDigit would also accept the digits of other
        // scripts.
        if (!sign && !(c >= u'0' && c <= u'9')) {
            fail("a whole number holds something other than a sign and digits");
        }
        hasDigit = hasDigit || !sign;
    }
    if (!hasDigit) {
        fail("a whole number without a digit");
    }
    // The number is compared, not its spelling: "+007" gives 7, which is written as "7" and must
    // parse to 7 again.
    if (parseWholeNumber(QString::number(*number)) != number) {
        fail("a whole number does not read back");
    }
    // Either rounding direction passes: 119 seconds may give 1 or 2 minutes, but not 0, as 0 is
    // less than 119 - 59.
    const long long minutes = secondsToMinutes(*number);
    if (minutes * 60 > *number + 59 || minutes * 60 < *number - 59) {
        fail("seconds to minutes is off by more than the fraction");
    }
}

void checkClockSplit(const QString& reply) {
    const ClockReplyParts parts = splitClockReply(reply);
    const QString zoneMark = QStringLiteral("TZ:");
    if (reply.contains(zoneMark)) {
        // Joining the parts again would also succeed for a split at a later mark, so the time must
        // hold no mark itself: "1TZ:2TZ:3" splits into "1" and "2TZ:3".
        if (parts.time + zoneMark + parts.zoneCode != reply || parts.time.contains(zoneMark)) {
            fail("a clock reply does not split at its first TZ:");
        }
    } else if (parts.time != reply || !parts.zoneCode.isEmpty()) {
        fail("a clock reply without TZ: is not all time");
    }
    (void)deviceTimeText(reply);
}

void checkSerialDecoding(const QByteArray& line) {
    const QString lenient = decodeReplyLine(line);
    const std::optional<QString> strict = decodeReplyLineStrict(line);
    if (strict && *strict != lenient) {
        fail("strict and lenient decoding differ on a valid line");
    }
    // The reverse is not demanded, because a valid line may itself hold an encoded U+FFFD.
    if (!strict && !lenient.contains(QChar(QChar::ReplacementCharacter))) {
        fail("an invalid line decodes without a replacement character");
    }
    if (line.isEmpty() && (!strict || !strict->isEmpty())) {
        fail("an empty line does not decode to the empty text");
    }
    for (const QChar c : rawLineForTrace(line)) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f) {
            fail("a traced raw line holds a character that is not printable ASCII");
        }
    }
}

void checkReply(const QString& reply, const QString& key) {
    checkValueAfterKey(reply, key);
    checkValueWithoutPrefix(reply, key);
    checkWholeNumber(reply);
    // The value is tried as a number too, since a reply such as "UNIT:5" is none as a whole.
    if (const std::optional<QString> value = valueAfterKey(reply, key)) {
        checkWholeNumber(*value);
    }
    checkClockSplit(reply);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The key byte must exist before it is read; an input of that byte alone goes on as an empty
    // reply.
    if (size == 0) {
        return 0;
    }
    const QString key = pickKey(data[0]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));

    QString hidReply = QString::fromLatin1(bytes);
    hidReply.remove(QChar(u'\0'));
    checkReply(hidReply, key);
    checkReply(decodeReplyLine(bytes), key);
    // Takes the raw bytes, not a decoded text, because the decoding itself is under test here.
    checkSerialDecoding(bytes);
    return 0;
}
