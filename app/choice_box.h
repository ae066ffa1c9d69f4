#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

// A modal box that asks for one entry of a list: its question above the list, OK and Cancel
// below. The list is wide enough for its longest entry (up to the screen's width), and a
// double click chooses an entry at once.
class ChoiceBox final : public QDialog {
  public:
    ChoiceBox(QWidget* parent, const QString& title, const QString& text,
              const QStringList& choices, int preselected);

    // The position of the marked entry.
    int chosen() const;

    QLabel* question() const { return question_; }
    QListWidget* list() const { return list_; }

  private:
    void fitListToEntries();

    QLabel* question_;
    QListWidget* list_;
};
