/*
 * Builds a dialog that shows a question over a list and keeps the pick readable after it closes.
 * The constructor fills the list, marks one row, wires the buttons and the double click, and sizes
 * the list last, since the sizes are measured from the entries.
 */
#include "app/choice_box.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Rows the list shows before it scrolls.
constexpr int kRowsShown = 8;

} // namespace

ChoiceBox::ChoiceBox(QWidget* parent, const QString& title, const QString& text,
                     const QStringList& choices, int preselected)
    : QDialog(parent), question_(new QLabel(text, this)), list_(new QListWidget(this)) {
    setWindowTitle(title);
    question_->setObjectName(QStringLiteral("choiceQuestion"));
    question_->setTextFormat(Qt::PlainText);
    list_->setObjectName(QStringLiteral("choiceList"));
    list_->addItems(choices);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Pulls an out-of-range position to the nearest row: with 3 choices, 7 marks row 2 and -1
    // marks row 0. The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs
    // bounds in order.
    list_->setCurrentRow(std::clamp(preselected, 0, std::max(0, list_->count() - 1)));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    fitListToEntries();
    list_->setFocus();
}

// Gives -1 for an empty list. A row stays marked after Cancel too, so the dialog's result tells
// whether it counts.
int ChoiceBox::chosen() const {
    return list_->currentRow();
}

void ChoiceBox::fitListToEntries() {
    // The widest entry's width, over every row.
    const int widest = list_->sizeHintForColumn(0);
    const int frame = 2 * list_->frameWidth();
    const int scrollBar = list_->verticalScrollBar()->sizeHint().width();
    int width = widest + frame + scrollBar;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // With 1920 pixels available the list asks for 1728 at most; the horizontal scroll bar
        // reaches the rest.
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    }
    const int rows = std::clamp(list_->count(), 1, kRowsShown);
    list_->setMinimumWidth(width);
    list_->setMinimumHeight(rows * list_->sizeHintForRow(0) + frame);
}
