/*
 * Runs the exchange of commands and replies over the one link that was open at construction.
 * Sending books the command in the ledger before writing it; taking a reply then asks the ledger
 * whose reply each incoming text is, passes on those of the current command and settles the others
 * as earlier commands' replies. HID reports are fetched in batches and the latest match is kept,
 * while serial lines are read one at a time. Both paths share the quiet moment and the unanswered
 * mark, which the verdict uses afterwards.
 */
#include "protocol/logger_exchange.h"

#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/link_timings.h"
#include "link/serial_platform.h"
#include "protocol/command_refused.h"
#include "protocol/password_policy.h"
#include "protocol/reply_values.h"
#include "protocol/reply_verdict.h"
#include "protocol/serial_decoding.h"
#include "protocol/trace_masking.h"
#include "seams/clock.h"
#include "seams/trace.h"

namespace {
// The device type alone is not enough: the matching device object must exist too, since the other
// methods use that pointer without checking it again.
LinkKind openLinkKind(const ConnectionManager& link) {
    if (link.deviceType() == LinkKind::Hid && link.hidDevice() != nullptr) {
        return LinkKind::Hid;
    }
    if (link.deviceType() == LinkKind::Serial && link.ser() != nullptr) {
        return LinkKind::Serial;
    }
    throw LinkFailure("no link to the logger is open");
}
std::chrono::milliseconds replyOwedFor(LinkKind kind) {
    return kind == LinkKind::Hid ? kHidReplyOwedFor : kSerialReplyOwedFor;
}

} // namespace

// The initializers depend on the order in which the members are declared: kind_ comes before
// ledger_, which needs it to choose how long a reply stays owed.
LoggerExchange::LoggerExchange(ConnectionManager& link, Clock& clock, Trace& trace)
    : link_(link), clock_(clock), trace_(trace), kind_(openLinkKind(link)),
      ledger_(replyOwedFor(kind_)), quietSince_(clock.nowUtc()) {
    guardPasswordIn(trace_);
}

void LoggerExchange::send(Command command, const QString& text) {
    // A refusal found among the old reports raises CommandRefused here, before the new command is
    // booked or written.
    if (kind_ == LinkKind::Hid) {
        // What came before this command went out answers an earlier one.
        takeHidReports(std::nullopt);
    }
    // Booked before the write, so a command whose write fails still counts as owing a reply.
    ledger_.commandSent(command, clock_.nowUtc());
    // Without this, takeReply could hand the previous command's report to the new one.
    hidReply_.clear();
    hidUnansweredBefore_.reset();
    // Must come before the trace line below, which shows this same text.
    trace_.addSecret(passwordSentIn(text));
    trace_.line(QStringLiteral("send: %1").arg(tracedCommand(text)));
    sentTexts_.append(text);
    if (kind_ == LinkKind::Hid) {
        // A device without an output report sends nothing; the command then finds no reply.
        link_.hidDevice()->write(text, repliesCarryPassword(command) ? ReplyTracing::Hidden
                                                                     : ReplyTracing::Shown);
        return;
    }
    if (!link_.ser()->write(text.toUtf8())) {
        throw LinkFailure("the serial port did not take the command");
    }
}

QString LoggerExchange::takeReply(Command command) {
    QString reply;
    if (kind_ == LinkKind::Hid) {
        takeHidReports(command);
        reply = hidReply_;
        // Looking again without a new report returns the same reply, so its mark is restored with
        // it. After a send both are cleared, which also drops the mark of the previous command's
        // reply.
        lastUnansweredBefore_ = hidUnansweredBefore_;
    } else {
        reply = nextSerialLine(command).text;
    }
    // The password becomes a secret before the line that contains it is traced.
    notePassword(command, reply);
    trace_.line(QStringLiteral("reply: %1").arg(tracedReply(command, reply)));
    return reply;
}

QByteArray LoggerExchange::takeRawLine(Command command) {
    if (kind_ != LinkKind::Serial) {
        throw LinkFailure("raw lines come only from a serial link");
    }
    const QByteArray line = nextSerialLine(command).raw;
    notePassword(command, decodeReplyLine(line));
    if (repliesCarryPassword(command)) {
        trace_.line(
            QStringLiteral("reply: %1").arg(tracedReply(command, QString::fromLatin1(line))));
    } else {
        trace_.line(QStringLiteral("reply: %1").arg(rawLineForTrace(line)));
    }
    return line;
}

LoggerExchange::Line LoggerExchange::nextSerialLine(Command command) {
    // Each line settled for an earlier command costs another read, so one call can last several
    // reads. It ends at the first match, at an empty read, or with CommandRefused.
    while (true) {
        Line line{link_.ser()->readLine(), {}};
        if (line.raw.isEmpty()) {
            // Whatever comes from now on came after this moment.
            quietSince_ = clock_.nowUtc();
            lastUnansweredBefore_.reset();
            return line;
        }
        line.text = decodeReplyLine(line.raw);
        if (answers(command, line.text)) {
            return line;
        }
    }
}

void LoggerExchange::takeHidReports(std::optional<Command> asking) {
    const std::vector<QString> reports = link_.hidDevice()->takeReports();
    for (const QString& report : reports) {
        if (answers(asking, report)) {
            hidReply_ = report;
            hidUnansweredBefore_ = lastUnansweredBefore_;
        }
    }
    // Moved only after the loop, so that the whole batch is judged against the previous look;
    // these reports may have come at any time since then.
    quietSince_ = clock_.nowUtc();
}

bool LoggerExchange::answers(std::optional<Command> asking, const QString& reply) {
    // Before the first command nothing is owed: a caller that asks gets the text as it is, and
    // otherwise it is dropped.
    if (!ledger_.anySent()) {
        return asking.has_value();
    }
    const ReplyLedger::Owner owner = ledger_.ownerOf(reply, quietSince_);
    // A reply goes to the asking command when the ledger names that command, or when it pays no
    // debt. If SetUnit asks and the reply pays what GetSn still owes, it is settled for GetSn
    // instead. With no asking command, each reply is settled.
    if (asking && (owner.command == *asking || !owner.settlesDebt)) {
        lastUnansweredBefore_ = owner.unansweredBefore;
        return true;
    }
    settleEarlierReply(owner.command, reply);
    return false;
}

// Reads the mark left by the latest take, so a reply must be judged before the next one is taken.
ReplyVerdict LoggerExchange::verdictOn(Command command, const QString& reply) {
    const ReplyVerdict verdict = judgeReply(command, reply);
    if (verdict != ReplyVerdict::Acknowledged || !lastUnansweredBefore_) {
        return verdict;
    }
    trace_.line(QStringLiteral("a reply that names no command confirms nothing after %1 went "
                               "unanswered")
                    .arg(commandBody(*lastUnansweredBefore_)));
    return ReplyVerdict::Unrelated;
}

// Traces before judging, so that the refusing reply is already in the trace when the exception
// leaves.
void LoggerExchange::settleEarlierReply(Command owner, const QString& reply) {
    notePassword(owner, reply);
    trace_.line(QStringLiteral("reply to earlier %1: %2")
                    .arg(commandBody(owner), tracedReply(owner, reply)));
    if (judgeReply(owner, reply) == ReplyVerdict::Refused) {
        throw CommandRefused(owner);
    }
}

void LoggerExchange::notePassword(Command command, const QString& reply) {
    // The password of the write command needs nothing here, because send has already made it a
    // secret.
    if (command != Command::GetPdfPassword) {
        return;
    }
    const std::optional<QString> password = passwordReadFrom(reply, kind_);
    if (password) {
        trace_.addSecret(*password);
        trace_.addSecret(password->trimmed());
    }
}
