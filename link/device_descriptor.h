#pragma once

#include "link/hid_report_descriptor.h"

#include <QString>

// The report descriptor facts of the HID device at `path` (a path hidapi listed), read where
// the platform keeps descriptors. A device whose descriptor cannot be read is taken for what
// the logger is: one unnumbered output report.
ReportDescriptorFacts descriptorFactsOf(const QString& path);
