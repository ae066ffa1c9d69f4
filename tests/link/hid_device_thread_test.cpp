// Runs under ThreadSanitizer in CI (scripts/ci-stages/20-tsan): the reader thread replaces the
// last-reply text while the GUI thread writes commands and reads the text.
#include "link/hid_device.h"
#include "tests/link/fake_hid_platform.h"

#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

namespace {

QByteArray inputReport(const QByteArray& text) {
    QByteArray report(static_cast<qsizetype>(kHidReportSize), '\0');
    report.replace(1, text.size(), text);
    return report;
}

const QString kLongReply = QString(40, u'A');
const QString kOtherReply = QStringLiteral("AT+GETSN:QV0001;");

TEST(HidDeviceThreads, GuiThreadSeesOnlyWholeRepliesWhileTheReaderReplacesThem) {
    StreamingHidPlatform platform(
        {inputReport(kLongReply.toLatin1()), inputReport(kOtherReply.toLatin1())});
    std::atomic<int> tracedReplies{0};
    Trace trace([&](const QString&) { ++tracedReplies; });
    hidDevice channel(platform, trace, 1, 2);
    channel.start();
    channel.setcallback();

    // Each write empties the reply; the reader soon replaces it again. Every look in between
    // sees nothing or one whole reply.
    constexpr int kWrites = 200;
    int answered = 0;
    for (int write = 0; write < kWrites; ++write) {
        channel.write(QStringLiteral("AT+GETSN:"));
        for (long look = 0; look < 100'000'000; ++look) {
            const QString reply = channel.strResult();
            ASSERT_TRUE(reply.isEmpty() || reply == kLongReply || reply == kOtherReply)
                << reply.toStdString();
            if (!reply.isEmpty()) {
                ++answered;
                break;
            }
        }
    }
    channel.stop();

    EXPECT_EQ(answered, kWrites);
    EXPECT_GE(tracedReplies, kWrites);
    EXPECT_TRUE(platform.records.front()->closed);
    EXPECT_EQ(platform.records.front()->sends, kWrites);
}

TEST(HidDeviceThreads, StopEndsTheReaderBeforeTheLastReplyIsReadAgain) {
    StreamingHidPlatform platform({inputReport("OK")});
    std::atomic<int> tracedLines{0};
    Trace trace([&](const QString&) { ++tracedLines; });
    hidDevice channel(platform, trace, 1, 2);
    channel.start();
    channel.setcallback();
    channel.write(QStringLiteral("AT+DEVRESET:"));
    channel.stop();

    // With the reader joined, nothing changes the reply or the trace any more.
    const QString afterStop = channel.strResult();
    const int linesAfterStop = tracedLines;
    channel.write(QStringLiteral("AT+DEVRESET:"));
    EXPECT_EQ(channel.strResult(), QString());
    EXPECT_EQ(tracedLines, linesAfterStop);
    EXPECT_TRUE(afterStop.isEmpty() || afterStop == QStringLiteral("OK"));
    EXPECT_FALSE(channel.alive());
}

TEST(HidDeviceThreads, DroppingAStartedChannelClosesItsDeviceAndJoinsTheReader) {
    StreamingHidPlatform platform({inputReport("OK")});
    Trace trace([](const QString&) {});
    {
        hidDevice channel(platform, trace, 1, 2);
        channel.start();
        channel.setcallback();
    }
    ASSERT_EQ(platform.records.size(), 1u);
    EXPECT_TRUE(platform.records.front()->closed);
}

TEST(HidDeviceThreads, SecretsAddedOnTheGuiThreadHideRepliesTracedByTheReader) {
    // The reader keeps tracing a bare password and an unprompted password report while the
    // GUI thread learns the password; once it is known no line may show it.
    const QByteArray password = "Zq7secret";
    StreamingHidPlatform platform(
        {inputReport(password), inputReport("AT+GETPDFPWD:" + password + ";")});
    std::mutex linesMutex;
    QStringList lines;
    Trace trace([&](const QString& line) {
        std::lock_guard lock(linesMutex);
        lines.append(line);
    });
    hidDevice channel(platform, trace, 1, 2);
    channel.start();
    channel.setcallback();
    for (int round = 0; round < 200; ++round) {
        trace.addSecret(QStringLiteral("other%1").arg(round));
        trace.clearSecrets();
    }
    trace.addSecret(QString::fromLatin1(password));
    qsizetype known = 0;
    {
        std::lock_guard lock(linesMutex);
        known = lines.size();
    }
    while (true) {
        std::lock_guard lock(linesMutex);
        if (lines.size() > known + 50) {
            break;
        }
    }
    channel.stop();

    std::lock_guard lock(linesMutex);
    for (qsizetype at = known; at < lines.size(); ++at) {
        EXPECT_FALSE(lines.at(at).contains(QString::fromLatin1(password)))
            << lines.at(at).toStdString();
    }
}

} // namespace
