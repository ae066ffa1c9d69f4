#pragma once

#include "audit/chain_verifier.h"

#include <QString>

// What Verify found, for a quality manager: that every record holds, with how many records and
// chains were checked; or, for each chain that does not hold, the first record that does not,
// naming it and its chain and saying what was done to it.
QString verifyOutcomeText(const VerifyReport& report);
