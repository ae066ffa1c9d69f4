/*
 * Claims the serial pair for one test and puts a deadline on calls that may hang on a port. The
 * constructor takes a lock file in the temporary folder, shared by the test programs, only when
 * the environment names exactly two ports; otherwise the pair counts as absent.
 */
#include "tests/support/serial_pair.h"

#include <QDir>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <thread>

SerialPair::SerialPair() {
    const QStringList names =
        QString::fromLocal8Bit(qgetenv("KELVANE_SERIAL_PAIR")).split(u';', Qt::SkipEmptyParts);
    if (names.size() != 2) {
        return;
    }
    toolName_ = names[0];
    loggerName_ = names[1];
    lock_ = std::make_unique<QLockFile>(
        QDir::temp().filePath(QStringLiteral("kelvane-serial-pair.lock")));
    // A test holds the pair for seconds; one that died leaves a lock that goes stale.
    lock_->setStaleLockTime(0);
    lock_->lock();
}

void expectEndsWithin(std::chrono::milliseconds limit, const char* what,
                      const std::function<void()>& call) {
    // The thread shares the promise and copies the call, so neither depends on this frame.
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> done = ended->get_future();
    std::thread([call, ended] {
        call();
        ended->set_value();
    }).detach();
    if (done.wait_for(limit) == std::future_status::ready) {
        return;
    }
    ADD_FAILURE() << what << " has not ended after " << limit.count() << " ms";
    std::fflush(stdout);
    std::_Exit(1);
}
