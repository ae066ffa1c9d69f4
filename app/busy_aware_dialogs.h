/*
 * A wrapper that can stand wherever a Dialogs is expected: the calls go to another Dialogs, and
 * each one pauses the busy pointer while it lasts. Callers need not know about the pointer.
 */
#pragma once

#include "app/busy_cursor.h"
#include "seams/dialogs.h"

// The window's boxes and file dialogs: those of `inner`, shown with the normal pointer while
// a command keeps the window busy.
class BusyAwareDialogs final : public Dialogs {
  public:
    // Both are kept as references, so they must outlive this object. The cursor has to be the one
    // in which the window's commands open their busy scopes, since a pause counted in another
    // would leave the wait cursor showing.
    BusyAwareDialogs(Dialogs& inner, BusyCursor& cursor) : inner_(inner), cursor_(cursor) {}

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

  private:
    Dialogs& inner_;
    BusyCursor& cursor_;
};
