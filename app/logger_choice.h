#pragma once

#include "app/command_endings.h"
#include "link/logger_candidates.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class ConnectionManager;
class Dialogs;

// Which logger a window command talks to when several are attached: the window asks, listing
// each by its node or port and, once a read over it has told, its device ID. On the window's
// thread.
class LoggerChoice {
  public:
    // Asks which of `attached` `command` is for, the one chosen last marked at first: the one
    // chosen, or none when the user cancels.
    std::optional<LoggerCandidate> ask(Dialogs& dialogs, WindowCommand command,
                                       const std::vector<LoggerCandidate>& attached);

    // What a read over the logger at `path` gave as its device ID.
    void noteDeviceId(const QString& path, const QString& deviceId);
    // The logger at `path` as the window names it: its device ID once known, else `path`.
    QString nameOf(const QString& path) const;

  private:
    QHash<QString, QString> deviceIds_; // by path
    QString lastChosen_;                // path
};

// The entry of the logger at `path` in the list ("sim-hid-1 (device ID SIM0002)").
QString loggerChoiceEntry(const QString& path, const QString& deviceId);
// The question's title and text for `command`.
QString loggerChoiceTitle();
QString loggerChoiceQuestion(WindowCommand command);

// While it lives, the searches of `link` see only `logger` (ConnectionManager::searchOnly).
class SearchOnlyScope {
  public:
    SearchOnlyScope(ConnectionManager& link, const LoggerCandidate& logger);
    ~SearchOnlyScope();
    SearchOnlyScope(const SearchOnlyScope&) = delete;
    SearchOnlyScope& operator=(const SearchOnlyScope&) = delete;

  private:
    ConnectionManager& link_;
};
