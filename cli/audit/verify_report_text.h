#pragma once

#include "audit/chain_verifier.h"

#include <QJsonObject>
#include <QString>

// What `audit verify` prints: each chain with its station, its key's fingerprint, its records
// and whether it holds, then "3 chains, 1,204 records: every record holds" or the first record
// of each chain that does not.
QString verifyReportText(const VerifyReport& report);

// The same as JSON keys: "chains", "records", "holds", "problems".
QJsonObject verifyReportJson(const VerifyReport& report);
