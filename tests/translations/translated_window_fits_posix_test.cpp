// The fixed layout holds every translation: each placed text fits its control at the window's
// font, in each language. Measured with the fonts scripts/deps installs (DejaVu Sans, and
// WenQuanYi Micro Hei for Chinese), through fontconfig on the offscreen platform; the Windows
// build, whose fonts come from Windows, leaves this test out.
#include "app/choice_box.h"
#include "app/command_progress_text.h"
#include "app/logger_choice.h"
#include "tests/translations/translated_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>

#ifdef KELVANE_AUDIT_TRAIL
#include "app/audit/audit_trail_dialog.h"
#include "app/audit/verify_outcome_text.h"
#endif

namespace {

const WindowLanguage languages[] = {WindowLanguage::English, WindowLanguage::Russian,
                                    WindowLanguage::Chinese};

std::string nameOf(WindowLanguage language) {
    const QString suffix = translationSuffix(language);
    return suffix.isEmpty() ? std::string("en") : suffix.toStdString();
}

// The text a control shows: a label's, a button's, a frame's title.
QString textOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    return {};
}

std::string describe(const QWidget* control, const QString& text) {
    return control->objectName().toStdString() + " \"" + text.toStdString() + "\"";
}

std::string describe(const QWidget* control) {
    return describe(control, textOf(control));
}

// The controls the user sees in `parent`, itself excluded.
std::vector<QWidget*> shownControls(QWidget* parent) {
    std::vector<QWidget*> shown;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(parent)) {
            shown.push_back(child);
        }
    }
    return shown;
}

// The text each kind of placed control needs the room for, and that it has it.
void expectTextFits(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text().isEmpty()) {
            return; // the logo, and the progress line between commands
        }
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << describe(label, label->text());
        } else {
            EXPECT_LE(label->sizeHint().width(), label->width()) << describe(label, label->text());
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        EXPECT_LE(button->sizeHint().width(), button->width()) << describe(button, button->text());
        EXPECT_LE(button->sizeHint().height(), button->height())
            << describe(button, button->text());
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        // The title sits on the frame's top border, inset from its left corner.
        EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()) + 20, frame->width())
            << describe(frame, frame->title());
    }
}

// No two controls of `parent` overlap, and each lies inside it; the logo lies under the alarm
// frame by design.
void expectNoOverlap(QWidget* parent) {
    const std::vector<QWidget*> shown = shownControls(parent);
    for (QWidget* control : shown) {
        EXPECT_TRUE(parent->rect().contains(control->geometry())) << describe(control);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const QSet<QString> pair{shown[i]->objectName(), shown[j]->objectName()};
            if (pair == QSet<QString>{"imgLable", "parameterLF"}) {
                continue;
            }
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << describe(shown[i]) << " and " << describe(shown[j]);
        }
    }
}

class TranslatedWindowFits : public ::testing::TestWithParam<WindowLanguage> {};

TEST_P(TranslatedWindowFits, EveryPlacedTextFitsItsControl) {
    TranslatedWindow translated(GetParam());
    MainDlg& window = translated.bench.window;
    translated.bench.startUp();
    if (GetParam() != WindowLanguage::English) {
        ASSERT_TRUE(translated.translations.ownTextsLoaded());
        EXPECT_NE(window.control<QCheckBox>(u"StopEnableCheckbutton").text(), "Enable Stop Button");
    }

    QWidget* root = window.rootDlg.get();
    QWidget* frame = root->findChild<QWidget*>("parameterLFInner");
    ASSERT_NE(frame, nullptr);
    int measured = 0;
    for (QWidget* parent : {root, frame}) {
        for (QWidget* control : shownControls(parent)) {
            expectTextFits(control);
            ++measured;
        }
        expectNoOverlap(parent);
    }
    // The 33 placed controls and the progress line.
    EXPECT_EQ(measured, 34);
}

// The progress line shows each step and each ending without a box within its two lines.
TEST_P(TranslatedWindowFits, EveryProgressTextFitsTheProgressLine) {
    TranslatedWindow translated(GetParam());
    QLabel* line = &translated.bench.window.control<QLabel>(u"progressLine");
    const auto expectFits = [line](const QString& text) {
        line->setText(text);
        EXPECT_LE(line->heightForWidth(line->width()), line->height()) << describe(line, text);
    };
    const Ending endings[] = {Ending::Done,       Ending::NoLogger,     Ending::CannotOpen,
                              Ending::Refused,    Ending::NoReply,      Ending::UnusableReply,
                              Ending::LinkLost,   Ending::InvalidInput, Ending::Declined,
                              Ending::Interrupted};
    for (WindowCommand command :
         {WindowCommand::Read, WindowCommand::Write, WindowCommand::RegeneratePdf,
          WindowCommand::Restore, WindowCommand::Mode2}) {
        expectFits(progressText(command, {.stage = CommandProgress::Stage::Searching}));
        expectFits(progressText(command, {.stage = CommandProgress::Stage::Found}));
        expectFits(progressText(command,
                                {.stage = CommandProgress::Stage::Step, .step = 12, .steps = 12}));
        for (Ending ending : endings) {
            expectFits(quietEndingText(
                command, {.ending = ending, .device = QStringLiteral("/dev/ttyACM0")}));
            // Over a logger chosen among several, named by its ID or by its node.
            for (const QString& logger :
                 {QStringLiteral("QV0001"), QStringLiteral("/dev/hidraw12")}) {
                expectFits(loggerEndingText(
                    command, logger, {.ending = ending, .device = QStringLiteral("/dev/ttyACM0")}));
            }
        }
        expectFits(noLoggerChosenText(command));
    }
    expectFits(askingForDeviceIdsText());
}

// Every entry of the background's context menu is a phrase of the window's language (the
// unplaced button keeps its literal "Mode=2", the menu does not), and the menu shows each
// entry whole within the window's width.
TEST_P(TranslatedWindowFits, TheContextMenuShowsEveryEntryTranslatedAndWhole) {
    TranslatedWindow translated(GetParam());
    MainDlg& window = translated.bench.window;
    translated.bench.startUp();
    QMenu menu;
    menu.addActions(window.rootDlg->actions());
    menu.ensurePolished();
    int entries = 0;
    for (const QAction* entry : menu.actions()) {
        if (entry->isSeparator()) {
            continue;
        }
        ++entries;
        const QString text = entry->text();
        EXPECT_FALSE(text.contains(QStringLiteral("Mode=2"))) << text.toStdString();
        EXPECT_FALSE(text.trimmed().isEmpty());
        if (GetParam() != WindowLanguage::English) {
            // No entry is left in English: none is made of Latin letters alone.
            static const QRegularExpression latinOnly(QStringLiteral("^[A-Za-z0-9 =.…]+$"));
            EXPECT_FALSE(latinOnly.match(text).hasMatch()) << text.toStdString();
        }
    }
    EXPECT_GE(entries, 6);
    EXPECT_LE(menu.sizeHint().width(), window.rootDlg->width());
    if (GetParam() == WindowLanguage::English) {
        EXPECT_EQ(window.rootDlg->findChild<QAction*>(QStringLiteral("actionResetDevice"))->text(),
                  QString::fromUtf8("Switch to mode 2…"));
    }
    EXPECT_EQ(window.control<QPushButton>(u"buttonresetDevice").text(), "Mode=2");
}

// The question which logger a command is for shows its text, every entry of its list (long
// device paths included) and its buttons whole, in each language.
TEST_P(TranslatedWindowFits, TheLoggerQuestionShowsItsTextsWhole) {
    TranslatedWindow translated(GetParam());
    const std::vector<LoggerCandidate> attached = {
        {0, LinkKind::Hid, QStringLiteral("/dev/hidraw3"), {}, {}},
        {1, LinkKind::Hid, QStringLiteral("/dev/hidraw12"), {}, {}},
        {2,
         LinkKind::Serial,
         QStringLiteral("/dev/serial/by-id/usb-GD32_Logger_0123456789-if00"),
         {},
         {}},
        {3,
         LinkKind::Hid,
         QStringLiteral(
             R"(\\?\hid#vid_464d&pid_0402#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})"),
         {},
         {}},
        {4, LinkKind::Serial, QStringLiteral("COM12"), {}, {}},
    };
    const QStringList entries =
        loggerChoiceEntries(attached, {{attached[0].path, QStringLiteral("QV0001")},
                                       {attached[2].path, QStringLiteral("QV0002")},
                                       {attached[3].path, QStringLiteral("QV2025A")}});
    for (WindowCommand command :
         {WindowCommand::Read, WindowCommand::Write, WindowCommand::RegeneratePdf,
          WindowCommand::Restore, WindowCommand::Mode2}) {
        ChoiceBox box(nullptr, loggerChoiceTitle(), loggerChoiceQuestion(command), entries, 0);
        box.show();
        QCoreApplication::processEvents();
        QLabel* question = box.question();
        EXPECT_LE(question->sizeHint().width(), question->width()) << describe(question);
        EXPECT_LE(question->sizeHint().height(), question->height()) << describe(question);
        QListWidget* list = box.list();
        ASSERT_EQ(list->count(), entries.size());
        for (int row = 0; row < list->count(); ++row) {
            const QRect shown = list->visualItemRect(list->item(row));
            EXPECT_TRUE(list->viewport()->rect().contains(shown))
                << list->item(row)->text().toStdString();
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(row)->text()), shown.width())
                << list->item(row)->text().toStdString();
        }
        for (QAbstractButton* button : box.findChild<QDialogButtonBox*>()->buttons()) {
            EXPECT_LE(button->sizeHint().width(), button->width()) << describe(button);
        }
        if (GetParam() != WindowLanguage::English) {
            EXPECT_NE(box.windowTitle(), "Choose a logger");
        }
    }
}

#ifdef KELVANE_AUDIT_TRAIL
// Lays `dialog` out for what its controls show now: the layout requests their changes posted,
// then its own layout.
void settleLayout(QWidget& dialog) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    dialog.layout()->activate();
}

// The audit trail's dialog, at the size it opens with, shows its labels, filters, buttons and
// column titles whole in each language, and its outcome line has the room for the longest
// outcome: a verify that names a record of each of two chains.
TEST_P(TranslatedWindowFits, TheAuditTrailDialogShowsItsTextsWholeAtItsDefaultSize) {
    TranslatedWindow translated(GetParam());
    WindowOnBench& bench = translated.bench;
    AuditTrailDialog dialog(bench.window.rootDlg.get(), bench.dialogs, bench.clock,
                            bench.windowTrail.audit);
    QSignalSpy ended(&dialog, &AuditTrailDialog::workEnded);
    dialog.show();
    ASSERT_TRUE(ended.wait(60000));
    // The outcome the read ended with was set as it ended; the new layout it asked for is a
    // posted event, which the wait for the end may not have reached.
    settleLayout(dialog);
    EXPECT_EQ(dialog.size(), AuditTrailDialog::defaultSize);
    EXPECT_LE(dialog.minimumSizeHint().width(), AuditTrailDialog::defaultSize.width());
    if (GetParam() != WindowLanguage::English) {
        EXPECT_NE(dialog.windowTitle(), "Audit trail");
    }

    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        if (control->isVisibleTo(&dialog) &&
            (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control))) {
            expectTextFits(control);
        }
    }
    for (auto* date : dialog.findChildren<QDateEdit*>()) {
        EXPECT_LE(date->sizeHint().width(), date->width()) << describe(date);
    }
    QHeaderView* header = dialog.findChild<QTableView*>("auditRecords")->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        EXPECT_LE(header->sectionSizeHint(column), header->sectionSize(column)) << column;
    }

    VerifyReport failed;
    failed.records = 120345;
    failed.chains.resize(2);
    for (qint64 chain : {1, 2}) {
        failed.problems.push_back({VerifyProblem::Kind::Inserted, chain,
                                   QStringLiteral("operator-account@station-computer-name"),
                                   chain * 1000, QString()});
    }
    auto* status = dialog.findChild<QLabel*>("auditStatus");
    status->setText(verifyOutcomeText(failed));
    settleLayout(dialog);
    EXPECT_LE(status->heightForWidth(status->width()), status->height()) << describe(status);
}
#endif

// The fonts scripts/deps installs, under the names fontconfig gives them (in a Chinese locale
// it names WenQuanYi Micro Hei in Chinese, and takes it for Latin text too).
bool isInstalledFont(const QString& family) {
    static const QStringList installed = {"DejaVu Sans", "WenQuanYi Micro Hei", "文泉驿微米黑",
                                          "文泉驛微米黑"};
    return installed.contains(family);
}

// The measurements above mean something only at the fonts they are meant for.
TEST(TranslatedWindowFonts, TheWindowMeasuresWithTheInstalledFonts) {
    TranslatedWindow translated(WindowLanguage::Chinese);
    const QFont font = translated.bench.window.control<QPushButton>(u"buttonReadDevice").font();
    EXPECT_TRUE(isInstalledFont(QFontInfo(font).family()))
        << QFontInfo(font).family().toStdString();
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    EXPECT_TRUE(std::any_of(chinese.begin(), chinese.end(), [](const QString& family) {
        return isInstalledFont(family);
    })) << chinese.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedWindowFits, ::testing::ValuesIn(languages),
                         [](const ::testing::TestParamInfo<WindowLanguage>& info) {
                             return nameOf(info.param);
                         });

} // namespace
