#include "protocol/reply_idioms.h"

std::optional<QString> readWithAttempts(const TakeReply& takeReply, Clock& clock,
                                        std::chrono::milliseconds retryWait,
                                        const AnswersStep& answers) {
    int attemptsLeft = replyAttempts;
    while (true) {
        QString reply = takeReply();
        if (answers(reply)) {
            return reply;
        }
        --attemptsLeft;
        if (attemptsLeft == 0) {
            return std::nullopt;
        }
        if (retryWait.count() > 0) {
            clock.sleep(retryWait);
        }
    }
}

std::optional<QString> readStepValue(const ReplyRule& rule, const TakeReply& takeReply,
                                     Clock& clock, std::chrono::milliseconds retryWait) {
    const std::optional<QString> reply =
        readWithAttempts(takeReply, clock, retryWait,
                         [&rule](const QString& text) { return answersStep(rule, text); });
    if (!reply) {
        return std::nullopt;
    }
    return replyValue(rule, *reply);
}

bool waitForOkHid(const TakeReply& takeReply, Clock& clock) {
    int attemptsLeft = replyAttempts;
    while (true) {
        const QString reply = takeReply();
        if (holdsOk(reply)) {
            return true;
        }
        --attemptsLeft;
        clock.sleep(hidOkRetryWait);
        if (attemptsLeft == 0) {
            return false;
        }
    }
}

bool waitForOkSerial(const TakeReply& takeLine) {
    int attemptsLeft = replyAttempts;
    while (true) {
        const QString line = takeLine();
        if (holdsOk(line)) {
            return true;
        }
        if (!line.isEmpty()) {
            continue;
        }
        --attemptsLeft;
        if (attemptsLeft == 0) {
            return false;
        }
    }
}
