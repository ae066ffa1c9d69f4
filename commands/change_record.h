#pragma once

#include "commands/command_outcome.h"
#include "link/link_kind.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The audit trail's part in a command that changes a logger: the record is begun once the
// command's link is open and before anything that changes the logger goes out, and ended once
// the last command has gone, whatever the ending. A front end sets both; a command whose
// recorder is unset records nothing.
struct ChangeRecorder {
    // No value when the record has been begun and the change may go on; else why it cannot
    // be recorded (the store and the cause), and nothing is sent.
    std::function<std::optional<QString>(LinkKind link)> begin{};
    // The command's ending and the texts of the commands sent, in order. No value when the
    // record was ended; else why it could not be.
    std::function<std::optional<QString>(const CommandOutcome& outcome, const QStringList& sent)>
        end{};

    bool isSet() const { return static_cast<bool>(begin); }
};
