/*
 * Steps through a HID report descriptor item by item, using each item's size to find the next
 * prefix.
 */
#include "link/hid_report_descriptor.h"

namespace {
constexpr unsigned char kLongItemPrefix = 0xFE;
constexpr unsigned char kOutputMainItem = 0x90; // tag 9, type main
constexpr unsigned char kReportIdItem = 0x84;   // tag 8, type global
constexpr unsigned char kTagAndTypeMask = 0xFC;

int shortItemDataSize(unsigned char prefix) {
    // The two low bits code the data size as 0, 1, 2 or 4 bytes.
    const int sizeCode = prefix & 0x03;
    return sizeCode == 3 ? 4 : sizeCode;
}
} // namespace

ReportDescriptorFacts readReportDescriptorFacts(const QByteArray& descriptor) {
    ReportDescriptorFacts facts;
    qsizetype position = 0;
    while (position < descriptor.size()) {
        const auto prefix = static_cast<unsigned char>(descriptor.at(position));
        if (prefix == kLongItemPrefix) {
            if (position + 1 >= descriptor.size()) {
                break;
            }
            const auto dataSize = static_cast<unsigned char>(descriptor.at(position + 1));
            // Prefix, size and tag bytes come before the data, so a data size of 5 advances 8.
            position += 3 + dataSize;
            continue;
        }
        const unsigned char tagAndType = prefix & kTagAndTypeMask;
        if (tagAndType == kOutputMainItem) {
            facts.hasOutputReport = true;
        } else if (tagAndType == kReportIdItem) {
            facts.numberedReports = true;
        }
        // Bytes 85 01 mask to 84, a Report ID, and advance 2.
        position += 1 + shortItemDataSize(prefix);
    }
    return facts;
}
