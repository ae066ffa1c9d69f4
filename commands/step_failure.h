#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

// How the commands report failure. A command (each public function of commands/) never raises:
// every way out is a CommandOutcome, and its box, if any, has been shown. Inside, a step that
// cannot go on raises, the link's LinkError (link/link_error.h) or the sequence's own
// StepFailed, and the command's one guard (failureOf) catches it, so that the command can
// trace it, show its box, close the link and give a Failed outcome with the failure's text.

// A step of a sequence that cannot go on.
class StepFailed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Runs `steps`; the text of the failure they raised, or no value when they ran to their end.
template <typename Steps> std::optional<QString> failureOf(Steps&& steps) {
    try {
        steps();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
    return std::nullopt;
}
