#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Every message box and file dialog of the program goes through this interface, so that
// tests can record the boxes and script the answers instead of blocking on a modal box.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual void showInfo(const QString& title, const QString& text) = 0;
    virtual void showError(const QString& title, const QString& text) = 0;
    // An error box whose short text alone does not say what went wrong: `details` gives the
    // cause, shown on the user's request.
    virtual void showErrorWithDetails(const QString& title, const QString& text,
                                      const QString& details) = 0;
    // The button Enter presses in a yes/no question.
    enum class DefaultAnswer { Yes, No };
    // True when the user answers yes.
    virtual bool askYesNo(const QString& title, const QString& text,
                          DefaultAnswer defaultAnswer) = 0;

    // One of `choices`, `preselected` marked at first: the position chosen, or none when the
    // user cancels.
    virtual std::optional<int> askChoice(const QString& title, const QString& text,
                                         const QStringList& choices, int preselected) = 0;

    // A line the user types (the reason for a change), or none when they cancel.
    virtual std::optional<QString> askText(const QString& title, const QString& label) = 0;

    // The chosen path, or an empty text when the user cancels. The dialog opens in
    // `startFolder`.
    virtual QString askOpenFileName(QWidget* owner, const QString& filterName,
                                    const QString& pattern, const QString& startFolder) = 0;
    virtual QString askSaveFileName(QWidget* owner, const QString& filterName,
                                    const QString& pattern, const QString& startFolder) = 0;
};
