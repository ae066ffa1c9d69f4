#include "app/guarded_application.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(GuardedDelivery, WritesAnEscapedFailureToStandardErrorAndCarriesOn) {
    testing::internal::CaptureStderr();
    const bool handled = deliverGuarded([]() -> bool { throw std::runtime_error("list index"); });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(handled);
    EXPECT_NE(errors.find("list index"), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(deliverGuarded([] { return true; }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
