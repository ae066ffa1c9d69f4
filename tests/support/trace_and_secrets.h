#pragma once

#include "secrets/secret_box.h"
#include "tests/support/capturing_trace.h"

#include <QTemporaryDir>

// A captured trace and a key folder of its own, for the windows of one test.
struct TraceAndSecrets {
    CapturingTrace capture;
    QTemporaryDir keyFolder; // the per-user key of the template password lives here
    SecretBox secrets{keyFolder.path()};
};
