/*
 * Puts the program's questions and messages on screen through Qt's modal boxes and file dialogs.
 * Each call blocks until the user closes the box, then hands the answer back as a plain value; no
 * state is kept between calls. Message, choice and text boxes attach to whichever window is
 * active, while the file dialogs take their owner from the caller.
 */
#include "app/qt_dialogs.h"

#include "app/choice_box.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {
// Builds Qt's filter form: "config file" and "*.ftpl" give "config file (*.ftpl)".
QString filterText(const QString& filterName, const QString& pattern) {
    return QStringLiteral("%1 (%2)").arg(filterName, pattern);
}
} // namespace

void QtDialogs::showInfo(const QString& title, const QString& text) {
    QMessageBox::information(QApplication::activeWindow(), title, text);
}

void QtDialogs::showError(const QString& title, const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), title, text);
}

void QtDialogs::showErrorWithDetails(const QString& title, const QString& text,
                                     const QString& details) {
    // The box is built by hand because QMessageBox's static helpers take no detailed text.
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setDetailedText(details);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& title, const QString& text, DefaultAnswer defaultAnswer) {
    // Any result but Yes counts as a refusal, so closing the box without an answer gives false.
    return QMessageBox::question(
               QApplication::activeWindow(), title, text, QMessageBox::Yes | QMessageBox::No,
               defaultAnswer == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes) ==
           QMessageBox::Yes;
}

std::optional<int> QtDialogs::askChoice(const QString& title, const QString& text,
                                        const QStringList& choices, int preselected) {
    ChoiceBox box(QApplication::activeWindow(), title, text, choices, preselected);
    // A cancelled box gives no value, which keeps it apart from choice 0.
    if (box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return box.chosen();
}

std::optional<QString> QtDialogs::askText(const QString& title, const QString& label) {
    // The flag is needed because getText returns an empty text both on cancel and when an empty
    // entry is accepted; only the first becomes no value.
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, label,
                                               QLineEdit::Normal, QString(), &accepted);
    if (!accepted) {
        return std::nullopt;
    }
    return text;
}

QString QtDialogs::askOpenFileName(QWidget* owner, const QString& filterName,
                                   const QString& pattern, const QString& startFolder) {
    // Cancelling gives an empty text, which callers must test for.
    return QFileDialog::getOpenFileName(owner, QString(), startFolder,
                                        filterText(filterName, pattern));
}

QString QtDialogs::askSaveFileName(QWidget* owner, const QString& filterName,
                                   const QString& pattern, const QString& startFolder) {
    return QFileDialog::getSaveFileName(owner, QString(), startFolder,
                                        filterText(filterName, pattern));
}
