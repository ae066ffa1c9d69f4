#pragma once

#include <QByteArray>

// What the link needs to know from a HID report descriptor.
struct ReportDescriptorFacts {
    bool hasOutputReport = false; // at least one Output main item
    bool numberedReports = false; // a Report ID global item: reports carry their ID first
};

// Walks the descriptor's items (short and long) and notes Output items and Report IDs.
ReportDescriptorFacts readReportDescriptorFacts(const QByteArray& descriptor);
