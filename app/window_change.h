#pragma once

#include "app/window_audit.h"
#include "commands/change_record.h"
#include "readings/logger_reading.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

class Clock;
class ConnectionManager;

// What the window records of one command that changes a logger.
struct WindowChangeFacts {
    QString action;   // "write", "restore", ...
    QString deviceId; // the device ID of the last read; empty when none was read
    // The node the last read talked to, while the window holds that its logger is still the
    // one there; empty when none was read or it may be another now. The device ID and the
    // settings of the last read are recorded only for a command whose link is that node.
    QString readNode;
    QString node; // the logger's node where it is known before the command runs
    QString reason;
    std::optional<LoggerReading> before; // the last read, where there was one
    std::optional<LoggerReading> sent;   // a write's settings; its link is the one that opens
};

// The audit record of one window command that changes a logger. Made, begun and ended on the
// thread that runs the command (a Qt SQL connection belongs to its thread).
class WindowChange {
  public:
    WindowChange(const WindowAudit& audit, Clock& clock, WindowChangeFacts facts);
    WindowChange(const WindowChange&) = delete;
    WindowChange& operator=(const WindowChange&) = delete;
    ~WindowChange();

    // The hook of the command's CommandEnv; the logger's node is taken from `link` once it is
    // open.
    ChangeRecorder recorder(const ConnectionManager& link);
    // A command that ended before anything was sent (a declined question); why it could not be
    // recorded, or no value.
    std::optional<QString> recordDeclined(const QString& cause);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The node or port of the link that is open (or last opened): the form the records name it in,
// as the command line does.
QString linkNode(const ConnectionManager& link);

// Ends as "ended unknown" the records this station began in a process that is gone; why the
// trail could not be opened, or no value.
std::optional<QString> endAbandonedChanges(const WindowAudit& audit, Clock& clock);
