#pragma once

#include "protocol/at_commands.h"

#include <stdexcept>

// The logger refused a command: its reply reported an error (reply_verdict.h). Raised where a
// refusal turns up outside the step that sent the command, such as a late reply that reports
// an error for an earlier command.
class CommandRefused : public std::runtime_error {
  public:
    explicit CommandRefused(Command command)
        : std::runtime_error(
              QStringLiteral("the logger refused %1").arg(commandBody(command)).toStdString()),
          command_(command) {}

    Command command() const { return command_; }

  private:
    Command command_;
};
