/*
 * Declares the Qt implementation of the Dialogs interface, so that code holding a Dialogs
 * reference can ask and tell the user things without naming Qt's box classes. It adds no fields of
 * its own.
 */
#pragma once

#include "seams/dialogs.h"

// The real modal boxes and file dialogs.
class QtDialogs final : public Dialogs {
  public:
    void showInfo(const QString& title, const QString& text) override;
    void showError(const QString& title, const QString& text) override;
    void showErrorWithDetails(const QString& title, const QString& text,
                              const QString& details) override;
    bool askYesNo(const QString& title, const QString& text, DefaultAnswer defaultAnswer) override;
    // No value means the user cancelled.
    std::optional<int> askChoice(const QString& title, const QString& text,
                                 const QStringList& choices, int preselected) override;
    // An accepted empty entry is an empty text, not a missing value.
    std::optional<QString> askText(const QString& title, const QString& label) override;
    QString askOpenFileName(QWidget* owner, const QString& filterName, const QString& pattern,
                            const QString& startFolder) override;
    // Returns the name as Qt gives it; adding a suffix is left to the caller.
    QString askSaveFileName(QWidget* owner, const QString& filterName, const QString& pattern,
                            const QString& startFolder) override;
};
