/*
 * Passes each box and file dialog on to inner_ with its arguments unchanged, holding a
 * BusyCursor::Pause meanwhile. With one command running, the pause count goes from 0 to 1 and
 * busy() turns false, so the window drops the wait cursor; when the call returns the count is 0
 * again and the wait cursor is back. The pause must be a named local: an unnamed one would end
 * before the box opened.
 */
#include "app/busy_aware_dialogs.h"

void BusyAwareDialogs::showInfo(const QString& title, const QString& text) {
    const BusyCursor::Pause pause(cursor_);
    inner_.showInfo(title, text);
}

void BusyAwareDialogs::showError(const QString& title, const QString& text) {
    const BusyCursor::Pause pause(cursor_);
    inner_.showError(title, text);
}

void BusyAwareDialogs::showErrorWithDetails(const QString& title, const QString& text,
                                            const QString& details) {
    const BusyCursor::Pause pause(cursor_);
    inner_.showErrorWithDetails(title, text, details);
}

bool BusyAwareDialogs::askYesNo(const QString& title, const QString& text,
                                DefaultAnswer defaultAnswer) {
    const BusyCursor::Pause pause(cursor_);
    // The answer is fetched before the pause ends, so the pointer stays normal until the user has
    // replied.
    return inner_.askYesNo(title, text, defaultAnswer);
}

std::optional<int> BusyAwareDialogs::askChoice(const QString& title, const QString& text,
                                               const QStringList& choices, int preselected) {
    const BusyCursor::Pause pause(cursor_);
    return inner_.askChoice(title, text, choices, preselected);
}

std::optional<QString> BusyAwareDialogs::askText(const QString& title, const QString& label) {
    const BusyCursor::Pause pause(cursor_);
    return inner_.askText(title, label);
}

QString BusyAwareDialogs::askOpenFileName(QWidget* owner, const QString& filterName,
                                          const QString& pattern, const QString& startFolder) {
    const BusyCursor::Pause pause(cursor_);
    // The owner is handed through untouched; the pause acts on the window that the cursor was made
    // for, whichever widget owns the dialog.
    return inner_.askOpenFileName(owner, filterName, pattern, startFolder);
}

QString BusyAwareDialogs::askSaveFileName(QWidget* owner, const QString& filterName,
                                          const QString& pattern, const QString& startFolder) {
    const BusyCursor::Pause pause(cursor_);
    return inner_.askSaveFileName(owner, filterName, pattern, startFolder);
}
