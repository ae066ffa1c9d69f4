// Feeds arbitrary bytes to the reply verdict: judgeReply for every command, reportsRefusal,
// isErrorReply and namesOtherCommand. Besides crashes, hangs and undefined behaviour it checks that
// the verdict agrees with its parts.
#include "protocol/reply_values.h"
#include "protocol/reply_verdict.h"
#include "protocol/serial_decoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Ends the process by an abort, which libFuzzer reports as a crash together with the input.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_reply_verdict: %s\n", what);
    std::abort();
}

// Judges one reply for every command and holds each verdict against the separate predicates. A
// reply that names no other command but reports an error can thus be neither Acknowledged nor
// Unrelated, even if it also holds an OK.
void checkVerdicts(const QString& reply) {
    const bool ok = holdsOk(reply);
    // Checked one way only: a refusal word elsewhere in the reply need not make it an error reply.
    if (isErrorReply(reply) && !holdsRefusalWord(reply)) {
        fail("an error at its place that is no refusal word anywhere");
    }
    for (const Command command : kAllCommands) {
        const bool error = reportsRefusal(command, reply);
        const bool other = namesOtherCommand(command, reply);
        // Without a default case, a compiler can warn when a new verdict has no check here.
        switch (judgeReply(command, reply)) {
        case ReplyVerdict::Empty:
            if (!reply.isEmpty()) {
                fail("a reply that is not empty was judged empty");
            }
            break;
        case ReplyVerdict::Acknowledged:
            if (!ok || error || other) {
                fail("an acknowledgement without OK, with an error, or naming another command");
            }
            break;
        case ReplyVerdict::Refused:
            if (!error || other) {
                fail("a refusal without an error, or naming another command");
            }
            break;
        case ReplyVerdict::Unrelated:
            // Naming another command is enough for this verdict, whatever OK or error the reply
            // holds; otherwise it must hold neither.
            if (reply.isEmpty() || (!other && (error || ok))) {
                fail("an unrelated reply that is empty, or its command's OK or error");
            }
            break;
        }
    }
    // The command's own echo in front names that command, whatever follows.
    const QString echoed = commandText(Command::SetTime) + reply;
    if (namesOtherCommand(Command::SetTime, echoed)) {
        fail("a reply led by the command's own name names another command");
    }
}

} // namespace

// No byte is set aside to pick a command, as checkVerdicts goes through them all. An input of no
// bytes is therefore useful: it is the empty reply.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString hidReply = QString::fromLatin1(bytes);
    hidReply.remove(QChar(u'\0'));
    checkVerdicts(hidReply);
    checkVerdicts(decodeReplyLine(bytes));
    return 0;
}
