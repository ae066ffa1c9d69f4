#pragma once

#include "seams/dialogs.h"

#include <QStringList>

// The boxes of the logger commands, turned into lines for the terminal. Nothing is shown
// while a command runs: errors are kept for the front end to print with their cause,
// information boxes are dropped (the tool is quiet on success), and a question is answered
// "no", since the tool never waits for a person.
class ConsoleDialogs final : public Dialogs {
  public:
    void showInfo(const QString& title, const QString& text) override;
    void showError(const QString& title, const QString& text) override;
    bool askYesNo(const QString& title, const QString& text) override;
    QString askOpenFileName(QWidget* owner, const QString& filterName,
                            const QString& pattern) override;
    QString askSaveFileName(QWidget* owner, const QString& filterName,
                            const QString& pattern) override;

    // Every error and every question, in order, as one line each.
    const QStringList& errors() const { return errors_; }

  private:
    QStringList errors_;
};
