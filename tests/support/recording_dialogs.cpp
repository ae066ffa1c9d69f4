/*
 * Stands in for the user: each call appends a box to the list, lets onBox look at it, and only
 * then takes the front answer from the queue for its kind of question. A callback can therefore
 * still script the answer to the very question it is shown. Open and save dialogs share one queue,
 * so their answers must be queued in the order in which the dialogs will appear.
 */
#include "tests/support/recording_dialogs.h"

void RecordingDialogs::record(Kind kind, const QString& title, const QString& text) {
    boxes.push_back({kind, title, text});
    if (onBox) {
        // The reference points into the vector, so it holds only until another box is appended; a
        // callback that wants the box for longer must copy it.
        onBox(boxes.back());
    }
}

void RecordingDialogs::showInfo(const QString& title, const QString& text) {
    record(Kind::Info, title, text);
}

void RecordingDialogs::showError(const QString& title, const QString& text) {
    record(Kind::Error, title, text);
}

void RecordingDialogs::showErrorWithDetails(const QString& title, const QString& text,
                                            const QString& details) {
    boxes.push_back({Kind::Error, title, text, details});
    if (onBox) {
        onBox(boxes.back());
    }
}

bool RecordingDialogs::askYesNo(const QString& title, const QString& text,
                                DefaultAnswer defaultAnswer) {
    // Set before the box is recorded, so onBox already sees this question's default.
    lastDefaultAnswer = defaultAnswer;
    record(Kind::YesNo, title, text);
    if (yesNoAnswers.empty()) {
        // An unscripted question gets "no" even when its default answer is Yes.
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

std::optional<QString> RecordingDialogs::askText(const QString& title, const QString& label) {
    record(Kind::Text, title, label);
    // A scripted none is used up and cancels, while an empty queue cancels every time; a scripted
    // empty string is a typed empty line.
    if (textAnswers.empty()) {
        return std::nullopt;
    }
    const std::optional<QString> answer = textAnswers.front();
    textAnswers.pop_front();
    return answer;
}

std::optional<int> RecordingDialogs::askChoice(const QString& title, const QString& text,
                                               const QStringList& choices, int preselected) {
    boxes.push_back({.kind = Kind::Choice,
                     .title = title,
                     .text = text,
                     .choices = choices,
                     .preselected = preselected});
    if (onBox) {
        onBox(boxes.back());
    }
    // The preselected entry is only recorded, never used as the answer. With 2 as the only
    // scripted answer, the first question gives 2 and the next is cancelled.
    if (choiceAnswers.empty()) {
        return std::nullopt;
    }
    const std::optional<int> answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}

QString RecordingDialogs::askOpenFileName(QWidget* owner, const QString& filterName,
                                          const QString& pattern, const QString& startFolder) {
    return answerFileDialog(Kind::OpenFile, owner, filterName, pattern, startFolder);
}

QString RecordingDialogs::askSaveFileName(QWidget* owner, const QString& filterName,
                                          const QString& pattern, const QString& startFolder) {
    return answerFileDialog(Kind::SaveFile, owner, filterName, pattern, startFolder);
}

QString RecordingDialogs::answerFileDialog(Kind kind, QWidget* owner, const QString& filterName,
                                           const QString& pattern, const QString& startFolder) {
    boxes.push_back(
        {.kind = kind, .title = filterName, .text = pattern, .startFolder = startFolder});
    if (onBox) {
        onBox(boxes.back());
    }
    // These change after onBox has run, so a callback still reads the previous file dialog's
    // values here; the current filter and pattern are in its box, as title and text.
    lastFileDialogOwner = owner;
    lastFilterName = filterName;
    lastPattern = pattern;
    if (fileAnswers.empty()) {
        return {};
    }
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}
