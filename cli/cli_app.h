#pragma once

#include "backend/device_backend.h"
#include "cli/cli_io.h"

#include <QStringList>

class SecretBox;

// One run of kelvane-cli: `arguments` as main got them (the program name first). Gives the
// exit code; results go to io.out, messages to io.err.
int runCli(const QStringList& arguments, CliIo io, const BackendFactory& makeBackend,
           SecretBox& secrets);
