#pragma once

#include "audit/audit_record.h"

#include <QString>

// The record the dialog has selected, in full, as rich text: who (the operator and the station),
// where (the computer, the tool and its front end, the logger and its link), why (the reason),
// how it ended and why; each setting changed as "old → new" (as read before and as sent), a
// setting that read back other than sent marked with what it read back, the PDF password only
// as changed, never a value; and the commands in the order sent.
QString recordDetails(const AuditRecord& record);
