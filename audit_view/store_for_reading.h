#pragma once

#include "audit/audit_failure.h"
#include "audit/audit_store.h"
#include "audit/store_location.h"

#include <memory>
#include <optional>

// A store opened to be read (list, show, export, verify), without a station or its key. Looking
// never makes a store: an SQLite file that is not there yet is `absent`, no change having been
// recorded there.
struct StoreForReading {
    std::unique_ptr<AuditStore> store; // none when absent or failed
    bool absent = false;
    std::optional<AuditFailure> failure{};
};

StoreForReading openStoreForReading(const StoreLocation& location);
