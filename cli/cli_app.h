#pragma once

#include "backend/device_backend.h"
#include "cli/cli_io.h"

#include <QStringList>

class SecretBox;

// One run of kelvane-cli: `arguments` as main got them (the program name first). Gives the
// exit code; results go to io.out, messages to io.err. `notText` holds the arguments that are
// no text in the system's encoding (argument_text.h), written out: a command line with any is
// refused as a usage error.
int runCli(const QStringList& arguments, CliIo io, const BackendFactory& makeBackend,
           SecretBox& secrets, const QStringList& notText = {});
