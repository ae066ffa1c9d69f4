#pragma once

#include "secrets/secret_box.h"
#include "tests/support/audit_folder.h"
#include "tests/support/capturing_trace.h"

#include <QTemporaryDir>

// A captured trace, a key folder and an audit trail of its own, for the windows of one test.
struct TraceAndSecrets {
    CapturingTrace capture;
    QTemporaryDir keyFolder; // the per-user key of the template password lives here
    SecretBox secrets{keyFolder.path()};
    AuditFolder auditFolder; // the audit trail of the windows made in the test itself
};
