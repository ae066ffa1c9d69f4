// Save Template and Load Template: the form's configuration to and from a ".ftpl" file.
#include "app/main_dlg.h"
#include "app/template_folder.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "templates/template_file.h"
#include "ui_text/language.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace {

enum class FileDialog { Open, Save };

// Asks for a template file in a dialog owned by the window, opening in the folder of
// `lastTemplate` or the user's documents (templateStartFolder). Gives the chosen name with the
// ".ftpl" suffix applied, or an empty text when the user cancels.
QString chooseTemplateFile(Dialogs& dialogs, QWidget* owner, FileDialog kind,
                           const QString& lastTemplate) {
    const QString filterName = MainDlg::tr("config file");
    const QString pattern = QStringLiteral("*.ftpl");
    const QString folder = templateStartFolder(lastTemplate);
    const QString chosen = kind == FileDialog::Save
                               ? dialogs.askSaveFileName(owner, filterName, pattern, folder)
                               : dialogs.askOpenFileName(owner, filterName, pattern, folder);
    if (chosen.isEmpty()) {
        return {};
    }
    return templateFileName(chosen);
}

// The box says only "Template file data error!"; its details give the cause.
void showTemplateError(Dialogs& dialogs, const QString& cause) {
    dialogs.showErrorWithDetails(getString("HINT"), getString("TEMPLATE_ERROR"), cause);
}

} // namespace

void MainDlg::saveTemplate() {
    if (!checkInputData()) {
        return;
    }
    const QString path =
        chooseTemplateFile(ctx_.dialogs, rootDlg.get(), FileDialog::Save, curtemplatefilename);
    if (path.isEmpty()) {
        return;
    }
    const BusyCursor::Scope busy(busyCursor_);
    curtemplatefilename = path;
    ctx_.trace.line(path);

    // The file is replaced only by a complete template; a failed save keeps an earlier file.
    if (const Status saved = saveTemplateFile(path, ctx_.settingData, ctx_.secrets); !saved) {
        ctx_.trace.line(QStringLiteral("Template not saved: ") + saved.error());
        showTemplateError(ctx_.dialogs, saved.error());
        return;
    }
    ctx_.dialogs.showInfo(getString("HINT"), getString("SAVE_TEMPLATE_OK"));
}

void MainDlg::loadTemplate() {
    const QString path =
        chooseTemplateFile(ctx_.dialogs, rootDlg.get(), FileDialog::Open, curtemplatefilename);
    if (path.isEmpty()) {
        return;
    }
    loadTemplateFrom(path);
}

void MainDlg::loadTemplateAtStart(const QString& path) {
    // After the start-up form reload, which is queued the same way and would overwrite it.
    QTimer::singleShot(0, rootDlg.get(),
                       [this, path = templateFileName(QFileInfo(path).absoluteFilePath())] {
                           loadTemplateFrom(path);
                       });
}

void MainDlg::loadTemplateFrom(const QString& path) {
    const BusyCursor::Scope busy(busyCursor_);
    curtemplatefilename = path;
    ctx_.trace.line(path);

    // The whole file is read, converted and checked against the form before the record is
    // touched, so a failed load leaves the record and the form as they were.
    const Outcome<TemplateSettings> loaded = loadTemplateFile(path, ctx_.secrets);
    if (!loaded) {
        ctx_.trace.line(QStringLiteral("Template not loaded: ") + loaded.error());
        showTemplateError(ctx_.dialogs, loaded.error());
        return;
    }

    const SETTINGDATA recordBefore = ctx_.settingData;
    const QString startTimeBefore = startTimeEntry->text();
    loaded->applyTo(ctx_.settingData);
    if (const std::optional<QString> failure = reloadData()) {
        // The file's values all passed the check, so what stopped the reload is a value the
        // load keeps from before (the stop-button flag). Put the record back and show it
        // again: that reload stops at the same control, and the start-time text, which only a
        // timed start mode rewrites, is put back by hand.
        ctx_.trace.line(QStringLiteral("Template not loaded: ") + *failure);
        ctx_.settingData = recordBefore;
        reloadData();
        startTimeEntry->setText(startTimeBefore);
        showTemplateError(ctx_.dialogs, *failure);
        return;
    }
    ctx_.dialogs.showInfo(getString("HINT"), getString("LOAD_TEMPLATE_OK"));
}
