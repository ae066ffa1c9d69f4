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
    enum class Kind { Info, Error, YesNo, Choice, Text, OpenFile, SaveFile };
    struct Box {
        Kind kind;
        QString title;
        QString text;
        QString details{};     // an error box's detailed text
        QStringList choices{}; // a choice's entries
        int preselected = -1;  // the entry a choice marks at first
        QString startFolder{}; // where a file dialog opens
    };

    void showInfo(const QString& title, const QString& text) override;
    void showError(const QString& title, const QString& text) override;
    void showErrorWithDetails(const QString& title, const QString& text,
                              const QString& details) override;
    bool askYesNo(const QString& title, const QString& text, DefaultAnswer defaultAnswer) override;
    std::optional<int> askChoice(const QString& title, const QString& text,
                                 const QStringList& choices, int preselected) override;
    std::optional<QString> askText(const QString& title, const QString& label) override;
    QString askOpenFileName(QWidget* owner, const QString& filterName, const QString& pattern,
                            const QString& startFolder) override;
    QString askSaveFileName(QWidget* owner, const QString& filterName, const QString& pattern,
                            const QString& startFolder) override;

    std::vector<Box> boxes;
    std::deque<bool> yesNoAnswers;
    // The positions chosen, or none for Cancel.
    std::deque<std::optional<int>> choiceAnswers;
    std::deque<QString> fileAnswers;
    // The lines typed, or none for Cancel.
    std::deque<std::optional<QString>> textAnswers;
    QWidget* lastFileDialogOwner = nullptr;
    QString lastFilterName;
    QString lastPattern;
    DefaultAnswer lastDefaultAnswer = DefaultAnswer::Yes; // of the last yes/no question
    // Runs while a box is "open", for tests that look at the window at that moment.
    std::function<void(const Box&)> onBox;

  private:
    void record(Kind kind, const QString& title, const QString& text);
    QString answerFileDialog(Kind kind, QWidget* owner, const QString& filterName,
                             const QString& pattern, const QString& startFolder);
};
