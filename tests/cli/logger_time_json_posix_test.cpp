// The logger's own clock texts in JSON: printed as the logger gave them, whatever the
// computer's zone (set here the POSIX way, through TZ).
#include "readings/json_values.h"

#include <QByteArray>
#include <QString>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// The computer in a zone with daylight saving (central Europe, written out so that no zone
// database is needed), for the length of a test.
class ComputerInSummerTimeZone : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = qgetenv("TZ");
        hadZone_ = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
    }
    void TearDown() override {
        if (hadZone_) {
            qputenv("TZ", saved_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

  private:
    QByteArray saved_;
    bool hadZone_ = false;
};

TEST_F(ComputerInSummerTimeZone, ALoggerTimeInTheComputersMissingHourIsPrintedAsItIs) {
    // 02:30 on the last Sunday of March does not exist on this computer's clock; it is the
    // logger's time in its own zone, and stays 02:30.
    EXPECT_EQ(isoLoggerTime(QStringLiteral("2026-03-29 02:30:00"),
                            QStringLiteral("yyyy-MM-dd HH:mm:ss"), 480)
                  .toString(),
              QStringLiteral("2026-03-29T02:30:00+08:00"));
    EXPECT_EQ(isoLoggerTime(QStringLiteral("29-03-2026 02:59:59"),
                            QStringLiteral("dd-MM-yyyy HH:mm:ss"), -300)
                  .toString(),
              QStringLiteral("2026-03-29T02:59:59-05:00"));
    EXPECT_TRUE(isoLoggerTime(QStringLiteral("2026-03-29 25:00:00"),
                              QStringLiteral("yyyy-MM-dd HH:mm:ss"), 0)
                    .isNull());
}

} // namespace
