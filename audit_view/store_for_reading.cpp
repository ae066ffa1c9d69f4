/*
 * Opens a store for reading: a missing SQLite file is answered as absent before any open, a
 * refused open with its failure.
 */
#include "audit_view/store_for_reading.h"

#include <QFileInfo>
#include <chrono>

StoreForReading openStoreForReading(const StoreLocation& location) {
    if (location.kind == StoreLocation::Kind::SQLite && !QFileInfo::exists(location.path)) {
        return {nullptr, true};
    }
    auto store = AuditStore::open(location, std::chrono::seconds(5));
    if (!store) {
        return {nullptr, false, store.failure()};
    }
    return {std::move(*store)};
}
