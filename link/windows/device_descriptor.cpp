#include "link/device_descriptor.h"

// Windows gives no report descriptor to read, and its HID driver pads and numbers reports
// itself: hidapi takes away the report ID 0 it puts before unnumbered input reports, and writes
// every output report at the device's full report length.
ReportDescriptorFacts descriptorFactsOf(const QString&) {
    return {.hasOutputReport = true, .numberedReports = false};
}
