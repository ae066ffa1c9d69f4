#pragma once

#include "link/hid_platform.h"
#include "link/link_error.h"

#include <QByteArray>
#include <QString>

// A command that cannot travel in one output report.
class HidCommandError : public LinkError {
  public:
    using LinkError::LinkError;
};

// The output report for one command: report ID 0, one byte per character, zero fill.
// Raises HidCommandError for a command longer than kMaxHidCommandLength characters or holding a
// character whose code does not fit in one byte.
HidReport buildOutputReport(const QString& command);

// The reply text of one input report (report ID first): every byte after the first taken as
// the character of the same code, with every NUL removed.
QString replyTextFromInputReport(const QByteArray& report);
