#pragma once

#include "test_stores.h"

#include <gtest/gtest.h>

// A case that runs against each kind of store, with a fresh one.
class EachStore : public ::testing::TestWithParam<StoreKind> {
  protected:
    TestStore store{GetParam()};
    StillClock clock;
};

// The parameter's name in the test's name: ".../SQLite", ".../PostgreSQL".
struct StoreKindName {
    std::string operator()(const ::testing::TestParamInfo<StoreKind>& info) const {
        return storeName(info.param);
    }
};

#define KELVANE_ON_EACH_STORE(suite)                                                               \
    INSTANTIATE_TEST_SUITE_P(Stores, suite,                                                        \
                             ::testing::Values(StoreKind::SQLite, StoreKind::PostgreSQL),          \
                             StoreKindName())

// A write as a front end would record it.
AuditEntry writeEntry(const QString& deviceId);
AuditEnd doneEnd();

// Begins and ends `count` writes of loggers W0001, W0002, ...; fails the test where one fails.
void appendWrites(AuditTrail& trail, int count);

// The records read back, failing the test when they cannot be read.
std::vector<AuditRecord> recordsOf(AuditTrail& trail, const AuditFilter& filter = {});
VerifyReport verifyOf(AuditTrail& trail);
