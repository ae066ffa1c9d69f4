// The window as the user sees it: after a read, every entry field shows its value in drawn
// text, in the fonts the window chooses where it runs (the platform's own window system: on
// Windows its GDI fonts, under wine those of a system without Windows' fonts). A field whose
// font draws nothing holds its value and shows a blank box.
#include "app/window_fonts.h"
#include "link/hid_device.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"
#include "tests/support/trace_and_secrets.h"
#include "tests/support/window_on_bench.h"

#include <QAction>
#include <QDateEdit>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <gtest/gtest.h>

#ifdef KELVANE_AUDIT_TRAIL
#include "app/audit/audit_trail_dialog.h"
#endif

namespace {

// The window's fonts are chosen before it is made, as its main does.
struct InterfaceFontsInUse {
    InterfaceFontsInUse() { useSystemInterfaceFonts(); }
};

int difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// What a field shows inside its frame: how many pixel columns hold ink, a pixel nearer the
// text colour than the colour most of the field is painted in.
struct DrawnText {
    int inkColumns = 0;
    QRgb background = 0;
    QRgb text = 0;
};

DrawnText drawnText(const QImage& image, const QLineEdit& field, const QWidget& top) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    const QRect inside = field.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                             .adjusted(1, 1, -1, -1);
    const QRect area = QRect(field.mapTo(&top, inside.topLeft()), inside.size()) & image.rect();
    DrawnText drawn;
    const QPalette::ColorGroup group = field.isEnabled() ? QPalette::Active : QPalette::Disabled;
    drawn.text = field.palette().color(group, QPalette::Text).rgb();
    QMap<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    drawn.background = std::max_element(counts.begin(), counts.end()).key();
    const int contrast = difference(drawn.text, drawn.background);
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (contrast > 0 && 2 * difference(image.pixel(x, y), drawn.background) > contrast) {
                ++drawn.inkColumns;
                break;
            }
        }
    }
    return drawn;
}

// Every field of `top` that shows a value shows it: a glyph for each character, and at least
// two columns of ink for each (a cursor or a stray pixel makes one), as far as the field is
// wide.
// With KELVANE_SCREENSHOTS=FOLDER set, the image looked at is kept there too.
void expectEveryValueDrawn(QWidget& top) {
    const QImage image = top.grab().toImage();
    const QString folder = qEnvironmentVariable("KELVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        image.save(folder + QLatin1Char('/') + top.metaObject()->className() +
                   QStringLiteral(".png"));
    }
    int checked = 0;
    for (const QLineEdit* field : top.findChildren<QLineEdit*>()) {
        if (!field->isVisibleTo(&top) || field->displayText().isEmpty()) {
            continue;
        }
        ++checked;
        // A character the font has no glyph for would show as a box, which is ink too.
        const QFontMetrics metrics(field->font());
        for (const QChar character : field->displayText()) {
            EXPECT_TRUE(metrics.inFont(character))
                << field->objectName().toStdString() << ": no glyph for U+" << std::hex
                << static_cast<int>(character.unicode()) << std::dec << " in "
                << QFontInfo(field->font()).family().toStdString();
        }
        const DrawnText drawn = drawnText(image, *field, top);
        const int wanted = std::min<int>(2 * field->displayText().size(), field->width() / 4);
        EXPECT_GE(drawn.inkColumns, wanted)
            << "the field " << field->objectName().toStdString() << " of "
            << field->parentWidget()->objectName().toStdString() << " holds \""
            << field->displayText().toStdString() << "\" and shows " << drawn.inkColumns
            << " columns in its text colour #" << std::hex << drawn.text << " on #"
            << drawn.background << std::dec << ", in "
            << QFontInfo(field->font()).family().toStdString();
    }
    EXPECT_GT(checked, 0) << "no field showed a value";
}

class DrawnFields : public ::testing::Test,
                    protected InterfaceFontsInUse,
                    protected TraceAndSecrets,
                    protected WindowOnBench {
  protected:
    DrawnFields() : WindowOnBench(capture.trace, secrets) {
        LoggerState state;
        state.deviceId = "QV0042";
        state.unit = 1;
        state.intervalSeconds = 600;
        state.delaySeconds = 0;
        state.highTemp = 300;
        state.lowTemp = -55;
        state.highHumi = 85;
        state.lowHumi = 15;
        state.pdfPassword = "pw42";
        bench.plugHid(kFirstHidPair, state);
        startUp();
        clickAndWait(window, &MainDlg::readDeviceSetting);
    }
};

TEST_F(DrawnFields, EveryFieldOfTheWindowShowsItsValueAfterARead) {
    ASSERT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "10");
    ASSERT_EQ(window.control<QLineEdit>(u"h1Entry").text(), "30.0");
    expectEveryValueDrawn(*window.rootDlg);
}

#ifdef KELVANE_AUDIT_TRAIL
TEST_F(DrawnFields, TheAuditTrailDialogsDatesAreDrawn) {
    window.rootDlg->findChild<QAction*>(QStringLiteral("actionAuditTrail"))->trigger();
    auto* dialog = window.rootDlg->findChild<AuditTrailDialog*>();
    ASSERT_NE(dialog, nullptr);
    if (dialog->busy()) {
        QSignalSpy ended(dialog, &AuditTrailDialog::workEnded);
        ASSERT_TRUE(ended.wait(60000)) << "the dialog's read did not end";
    }
    ASSERT_FALSE(dialog->findChildren<QDateEdit*>().isEmpty());
    expectEveryValueDrawn(*dialog);
}
#endif

} // namespace
