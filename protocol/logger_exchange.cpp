#include "protocol/logger_exchange.h"

#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"
#include "protocol/reply_values.h"
#include "protocol/serial_decoding.h"
#include "protocol/trace_masking.h"
#include "seams/trace.h"

namespace {
LinkKind openLinkKind(const ConnectionManager& link) {
    if (link.deviceType() == ConnectionManager::kHidLink && link.hidDevice() != nullptr) {
        return LinkKind::Hid;
    }
    if (link.deviceType() == ConnectionManager::kSerialLink && link.ser() != nullptr) {
        return LinkKind::Serial;
    }
    throw LinkFailure("no link to the logger is open");
}
// The password a command carries: the text after the password command's own text; the empty
// text for any other command.
QString passwordArgument(const QString& text) {
    const QString passwordCommand = commandText(Command::SetPdfPassword);
    return text.startsWith(passwordCommand) ? text.mid(passwordCommand.size()) : QString();
}

// Whether the replies to the command in `text` carry the PDF password.
bool carriesPassword(const QString& text) {
    return text.startsWith(commandText(Command::GetPdfPassword)) ||
           text.startsWith(commandText(Command::SetPdfPassword));
}

} // namespace

LoggerExchange::LoggerExchange(ConnectionManager& link, Trace& trace)
    : link_(link), trace_(trace), kind_(openLinkKind(link)) {}

void LoggerExchange::send(const QString& text) {
    trace_.addSecret(passwordArgument(text));
    trace_.line(QStringLiteral("send: %1").arg(tracedCommand(text)));
    if (kind_ == LinkKind::Hid) {
        // A device without an output report sends nothing; the command then finds no reply.
        link_.hidDevice()->write(text, carriesPassword(text) ? ReplyTracing::Hidden
                                                             : ReplyTracing::Shown);
        return;
    }
    if (!link_.ser()->write(text.toUtf8())) {
        throw LinkFailure("the serial port did not take the command");
    }
}

QString LoggerExchange::takeReply(Command command) {
    const QString reply = kind_ == LinkKind::Hid ? link_.hidDevice()->strResult()
                                                 : decodeReplyLine(link_.ser()->readLine());
    notePassword(command, reply);
    trace_.line(QStringLiteral("reply: %1").arg(tracedReply(command, reply)));
    return reply;
}

QByteArray LoggerExchange::takeRawLine(Command command) {
    if (kind_ != LinkKind::Serial) {
        throw LinkFailure("raw lines come only from a serial link");
    }
    const QByteArray line = link_.ser()->readLine();
    notePassword(command, decodeReplyLine(line));
    if (command == Command::GetPdfPassword || command == Command::SetPdfPassword) {
        trace_.line(
            QStringLiteral("reply: %1").arg(tracedReply(command, QString::fromLatin1(line))));
    } else {
        trace_.line(QStringLiteral("reply: %1").arg(rawLineForTrace(line)));
    }
    return line;
}

void LoggerExchange::notePassword(Command command, const QString& reply) {
    if (command != Command::GetPdfPassword) {
        return;
    }
    const std::optional<QString> password =
        valueAfterKey(reply, replyRule(Command::GetPdfPassword, kind_).marker);
    if (password) {
        trace_.addSecret(*password);
        trace_.addSecret(password->trimmed());
    }
}
