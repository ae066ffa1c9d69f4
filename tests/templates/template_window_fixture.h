/*
 * Gives the template tests a valid template text that can be bent key by key, and a started window
 * with a temporary folder to load from and save to. A test builds its text with TemplateText, puts
 * it in the folder with writeFile, queues the path with choose and then runs the window's own load
 * or save. Dialogs are recorded, so the outcome is read from dialogs.boxes. Two formState lists,
 * taken before and after, tell whether the form changed.
 */
#pragma once

#include "tests/support/file_bytes.h"
#include "tests/support/record_fields.h"
#include "tests/support/window_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <utility>
#include <vector>

// A complete, valid template whose every value differs from the record's defaults; single
// keys can be changed or dropped, and sections renamed.
class TemplateText {
  public:
    // Looks the key up in all sections, case-sensitively. An unknown key changes nothing and is
    // not added.
    TemplateText& set(const QString& key, const QString& value) {
        for (Entry& entry : entries_) {
            if (entry.key == key) {
                entry.value = value;
            }
        }
        return *this;
    }
    // A section that loses its last key loses its header too, as text() writes headers only from
    // entries.
    TemplateText& remove(const QString& key) {
        std::erase_if(entries_, [&](const Entry& entry) { return entry.key == key; });
        return *this;
    }
    // Renaming a section to its neighbour's name joins the two under one header in text().
    TemplateText& renameSection(const QString& from, const QString& to) {
        for (Entry& entry : entries_) {
            if (entry.section == from) {
                entry.section = to;
            }
        }
        return *this;
    }
    // Call it after set and remove: they compare keys exactly and no longer find "tempstyle" once
    // it is "TEMPSTYLE".
    TemplateText& upperCaseKeys() {
        for (Entry& entry : entries_) {
            entry.key = entry.key.toUpper();
        }
        return *this;
    }

    // Writes a header each time the section differs from the entry before, so the text begins with
    // a blank line, "[Setting]" and "tempstyle = 1".
    QString text() const {
        QString text;
        QString section;
        for (const Entry& entry : entries_) {
            if (entry.section != section) {
                section = entry.section;
                text += QStringLiteral("\n[%1]\n").arg(section);
            }
            text += QStringLiteral("%1 = %2\n").arg(entry.key, entry.value);
        }
        return text;
    }

  private:
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // Entries of one section must stand together, or text() would write its header twice.
    // Temperatures are in tenths: h1temp 255 is 25.5 and l1temp -5 is -0.5.
    std::vector<Entry> entries_ = {
        {"Setting", "tempstyle", "1"},
        {"Setting", "startmode", "1"},
        {"Setting", "recordinterval", "15"},
        {"Setting", "startdelay", "45"},
        {"Setting", "timezone", "27"},
        {"PDF", "pdfcompanyname", "Cold Chain"},
        {"PDF", "pdfurl", "example.org"},
        {"PDF", "pdftitle", "Report"},
        {"PDF", "pdftitlecolor", "FF9A23"},
        {"PDF", "pdfshipmentid", "S-7"},
        {"PDF", "pdflanguage", "1"},
        {"PDF", "pdftimeformat", "2"},
        {"PDF", "pdfpassword", "pw"},
        {"PARA", "h2enable", "1"},
        {"PARA", "h2temp", "700"},
        {"PARA", "h2type", "1"},
        {"PARA", "h2delay", "3725"},
        {"PARA", "h1enable", "1"},
        {"PARA", "h1temp", "255"},
        {"PARA", "h1humi", "80"},
        {"PARA", "h1type", "1"},
        {"PARA", "h1delay", "359999"},
        {"PARA", "l1enable", "1"},
        {"PARA", "l1temp", "-5"},
        {"PARA", "l1humi", "20"},
        {"PARA", "l1type", "1"},
        {"PARA", "l1delay", "60"},
        {"PARA", "l2enable", "1"},
        {"PARA", "l2temp", "-300"},
        {"PARA", "l2type", "1"},
        {"PARA", "l2delay", "59"},
    };
};

// The started main window with a folder for template files.
class TemplateWindow : public WindowFixture {
  protected:
    // The window is started before the test body runs, and before the members of a derived fixture
    // are built.
    TemplateWindow() { startUp(); }

    // Only joins the names; a subfolder in `name` has to be made by the test.
    QString pathOf(const QString& name) const { return files.filePath(name); }

    QString writeFile(const QString& name, const QString& text) const {
        writeBytes(pathOf(name), text.toUtf8());
        return pathOf(name);
    }

    QString readFile(const QString& path) const { return QString::fromUtf8(contentOf(path)); }

    // Hidden and system entries are listed as well, so that a leftover file beside the template
    // shows up. Folders are not listed.
    QStringList filesInFolder() const {
        return QDir(files.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // Answers the next file dialog with `path`.
    void choose(const QString& path) { dialogs.fileAnswers.push_back(path); }

    // What every control of the form shows, one "name=state" entry per control (the ticking
    // computer clock left out), so that two moments of the form can be compared.
    QStringList formState() const {
        // The lists compare entry by entry, which works because findChildren walks the same widget
        // tree in the same order each time.
        QStringList state;
        for (const QLineEdit* entry : window.rootDlg->findChildren<QLineEdit*>()) {
            if (entry != &window.control<QLineEdit>(u"computerTimeEntry")) {
                state << QStringLiteral("%1=%2 readOnly:%3 enabled:%4")
                             .arg(entry->objectName(), entry->text())
                             .arg(entry->isReadOnly())
                             .arg(entry->isEnabled());
            }
        }
        for (const QComboBox* drop : window.rootDlg->findChildren<QComboBox*>()) {
            state << QStringLiteral("%1=%2").arg(drop->objectName()).arg(drop->currentIndex());
        }
        for (const QAbstractButton* button : window.rootDlg->findChildren<QAbstractButton*>()) {
            state << QStringLiteral("%1 checked:%2 enabled:%3")
                         .arg(button->objectName())
                         .arg(button->isChecked())
                         .arg(button->isEnabled());
        }
        // These flags are not found by the widget searches above, so they are added by hand,
        // without names: h2, h1, l1, l2 by position.
        for (const ControlVariable* flag :
             {&window.controlVariable(u"chbth2"), &window.controlVariable(u"chbth1"),
              &window.controlVariable(u"chbtl1"), &window.controlVariable(u"chbtl2")}) {
            state << QString::number(flag->get());
        }
        return state;
    }

    // In the order the boxes opened: a load that succeeds leaves OpenFile, then Info.
    std::vector<RecordingDialogs::Kind> boxKinds() const {
        std::vector<RecordingDialogs::Kind> kinds;
        for (const RecordingDialogs::Box& box : dialogs.boxes) {
            kinds.push_back(box.kind);
        }
        return kinds;
    }

    // Needs at least one recorded box; back() of an empty vector is undefined.
    const RecordingDialogs::Box& lastBox() const { return dialogs.boxes.back(); }

    QTemporaryDir files;
};
