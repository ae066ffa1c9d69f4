#pragma once

#include "seams/dialogs.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

// Records every box and file dialog and answers from a script. An unscripted question is
// answered "no" / cancelled, so no test can hang on a box.
class RecordingDialogs final : public Dialogs {
  public:
    enum class Kind { Info, Error, YesNo, OpenFile, SaveFile };
    struct Box {
        Kind kind;
        QString title;
        QString text;
        QString details{}; // an error box's detailed text
    };

    void showInfo(const QString& title, const QString& text) override;
    void showError(const QString& title, const QString& text) override;
    void showErrorWithDetails(const QString& title, const QString& text,
                              const QString& details) override;
    bool askYesNo(const QString& title, const QString& text, DefaultAnswer defaultAnswer) override;
    QString askOpenFileName(QWidget* owner, const QString& filterName,
                            const QString& pattern) override;
    QString askSaveFileName(QWidget* owner, const QString& filterName,
                            const QString& pattern) override;

    std::vector<Box> boxes;
    std::deque<bool> yesNoAnswers;
    std::deque<QString> fileAnswers;
    QWidget* lastFileDialogOwner = nullptr;
    QString lastFilterName;
    QString lastPattern;
    DefaultAnswer lastDefaultAnswer = DefaultAnswer::Yes; // of the last yes/no question
    // Runs while a box is "open", for tests that look at the window at that moment.
    std::function<void(const Box&)> onBox;

  private:
    void record(Kind kind, const QString& title, const QString& text);
    QString answerFileDialog(Kind kind, QWidget* owner, const QString& filterName,
                             const QString& pattern);
};
