#pragma once

#include "app/command_endings.h"
#include "link/logger_candidates.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ConnectionManager;
class Dialogs;

// Which logger a window command talks to when several are attached: the window asks, listing
// each as both front ends name it (loggerName: its device ID, link and port or short device
// name). On the window's thread.
class LoggerChoice {
  public:
    // Asks which of `attached` `command` is for, the one chosen last marked at first: the one
    // chosen, or none when the user cancels. Each is named by the device ID it carries (read
    // just before), else by the one a read over it told, else without one.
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

// The entries of `attached` in the list, named with `deviceIds` (by path): "SIM0002 — HID,
// sim-hid-1". Entries that would read alike end with their list index ("… — HID (USB) [1]"),
// the index `kelvane-cli list` gives them.
QStringList loggerChoiceEntries(const std::vector<LoggerCandidate>& attached,
                                const QHash<QString, QString>& deviceIds);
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
