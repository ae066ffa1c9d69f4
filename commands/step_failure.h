#pragma once

#include "commands/command_outcome.h"

#include <exception>
#include <optional>

// How the commands fail. A command (each public function of commands/) never raises: every
// way out is a CommandOutcome. Inside, a step that cannot go on raises: the sequence's own
// StepFailed with the ending it comes to, the link's LinkError (link/link_error.h), or the
// exchange's CommandRefused; the command's one guard (failureOf) turns each into its ending.

// A step of a sequence that cannot go on, and how the command ends for it.
class StepFailed : public std::exception {
  public:
    explicit StepFailed(CommandOutcome ending) : ending_(std::move(ending)) {}
    const CommandOutcome& ending() const { return ending_; }
    const char* what() const noexcept override { return "a step of a logger command failed"; }

  private:
    CommandOutcome ending_;
};

// The ending of a failure that a step raised.
CommandOutcome endingOfFailure(const std::exception_ptr& failure);

// Runs `steps`; the ending of the failure they raised, or no value when they ran to their end.
template <typename Steps> std::optional<CommandOutcome> failureOf(Steps&& steps) {
    try {
        steps();
    } catch (...) {
        return endingOfFailure(std::current_exception());
    }
    return std::nullopt;
}
