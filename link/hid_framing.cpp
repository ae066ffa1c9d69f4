/*
 * Converts between text and HID reports, one byte per character, with byte 0 kept for the report
 * ID.
 */
#include "link/hid_framing.h"

HidReport buildOutputReport(const QString& command) {
    if (command.size() > kMaxHidCommandLength) {
        throw HidCommandError("command of " + std::to_string(command.size()) +
                              " characters does not fit in one HID report");
    }
    // Zero-filled, so byte 0 already holds the ID: "AT" gives 00 41 54, then zeros.
    HidReport report{};
    for (qsizetype index = 0; index < command.size(); ++index) {
        const char16_t code = command.at(index).unicode();
        if (code > 0xFF) {
            throw HidCommandError("command character U+" + QString::number(code, 16).toStdString() +
                                  " does not fit in one byte");
        }
        report[static_cast<std::size_t>(index) + 1] = static_cast<std::uint8_t>(code);
    }
    return report;
}

QString replyTextFromInputReport(const QByteArray& report) {
    // An empty report gives the empty text.
    QString text = QString::fromLatin1(report.mid(1));
    text.remove(QChar(u'\0'));
    return text;
}
