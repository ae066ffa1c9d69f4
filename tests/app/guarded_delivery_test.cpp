/*
 * Checks that a failure in an event handler becomes one line on standard error and a call to a
 * hook, and that the program carries on. deliverGuarded passes on the handler's result, or returns
 * false when it throws; reportHandlerFailure writes the same line with no exception involved. The
 * last test sends a throwing call through the real event loop.
 */
#include "app/guarded_application.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(GuardedDelivery, WritesAnEscapedFailureToStandardErrorAndCarriesOn) {
    testing::internal::CaptureStderr();
    std::vector<std::string> caught;
    const bool handled = deliverGuarded([]() -> bool { throw std::runtime_error("list index"); },
                                        [&](const std::string& what) { caught.push_back(what); });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(handled);
    EXPECT_EQ(errors, "Unhandled failure in an event handler: list index\n");
    EXPECT_EQ(caught, std::vector<std::string>{"list index"});

    // googletest captures one stream once at a time, so the first capture had to be fetched before
    // this one starts.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(deliverGuarded([] { return true; },
                               [&](const std::string& what) { caught.push_back(what); }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Still the one entry from the first delivery: a handler that succeeds does not reach the
    // hook.
    EXPECT_EQ(caught.size(), 1U);
}

TEST(GuardedDelivery, AReportWithoutTheGuardReadsAsTheGuardsOwn) {
    testing::internal::CaptureStderr();
    reportHandlerFailure(QStringLiteral("h1HumiEntry cannot show the value '5.5'"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unhandled failure in an event handler: h1HumiEntry cannot show the value '5.5'\n");
}

// The tests' application is the guarded one, and its hook fails the test a failure escapes in;
// here the hook is swapped for one that notes what a queued call let escape.
TEST(GuardedApplication, TellsItsHookOfAFailureThatAQueuedCallLetEscape) {
    auto* application = dynamic_cast<GuardedApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    std::vector<std::string> caught;
    // setOnCaught hands back the previous hook. It is put back before the checks, so that later
    // tests fail on escaped failures again.
    const CaughtFailure before =
        application->setOnCaught([&](const std::string& what) { caught.push_back(what); });
    QObject receiver;
    // Queued, so the exception is thrown inside processEvents() and not here; the receiver must
    // still exist by then, or Qt drops the call.
    QMetaObject::invokeMethod(
        &receiver, [] { throw std::runtime_error("a slot that forgot its outcome"); },
        Qt::QueuedConnection);

    testing::internal::CaptureStderr();
    QCoreApplication::processEvents();
    const std::string errors = testing::internal::GetCapturedStderr();
    application->setOnCaught(before);

    EXPECT_EQ(caught, std::vector<std::string>{"a slot that forgot its outcome"});
    EXPECT_EQ(errors, "Unhandled failure in an event handler: a slot that forgot its outcome\n");
}

} // namespace
