// kelvane-cli's manual page as the build makes it: the marks of the table's texts in roff, the
// hand-written page with its made parts spliced in, every command and option in it, and a page
// that groff reads without a warning.
#include "cli/manual_page.h"
#include "tests/protocol/qstring_printing.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A text with the table's marks and the exact roff expected of it, closing line feed included.
struct RoffCase {
    const char* marked;
    const char* roff;
};

TEST(ManualPage, MarksBecomeFontsAndRoffsControlCharactersAreEscaped) {
    // Backticks give bold and angle brackets italics, but brackets inside backticks stay as they
    // are. A sentence end or semicolon starts a new line, though not after "e.g." and not where
    // the next word begins with a dot or quote, which roff would read as a request at the start of
    // a line. A text that itself begins with a dot gets \& in front for the same reason.
    const RoffCase cases[] = {
        {"`--all` writes", "\\fB\\-\\-all\\fR writes\n"},
        {"the <FILE>.ftpl", "the \\fIFILE\\fR.ftpl\n"},
        {"`source <(x)` loads", "\\fBsource <(x)\\fR loads\n"},
        {"C:\\tmp", "C:\\etmp\n"},
        {"the end. Then more; (a) and", "the end.\nThen more;\n(a) and\n"},
        {"e.g. a file", "e.g. a file\n"},
        {"stop. .profile and 'quoted", "stop. .profile and 'quoted\n"},
        {".profile first", "\\&.profile first\n"},
        {"done. `--yes` goes", "done.\n\\fB\\-\\-yes\\fR goes\n"},
    };
    for (const RoffCase& roffCase : cases) {
        EXPECT_EQ(roffText(roffCase.marked), QString(roffCase.roff)) << roffCase.marked;
    }
}

TEST(ManualPage, TheMadePartsReplaceTheirMarkerLinesAndTheRestStaysAsWritten) {
    // The commands marker stands here twice, inside a sentence and on a line of its own; just the
    // second may be replaced.
    const QString handWritten = ".TH T 1\n.SH SYNOPSIS\n@SYNOPSIS@\n.SH DESCRIPTION\nby hand "
                                "@COMMANDS@ in a line\n@COMMANDS@\n.SH EXIT STATUS\n";
    const QString page = manualPage(handWritten);
    EXPECT_TRUE(page.startsWith(".TH T 1\n.SH SYNOPSIS\n" + manualSynopsis()));
    // The next heading follows the made part directly, so that part has to end with its own line
    // feed, or the heading would not begin a line.
    EXPECT_TRUE(page.contains("\n.SH DESCRIPTION\nby hand @COMMANDS@ in a line\n" +
                              manualOptionsAndCommands() + ".SH EXIT STATUS\n"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("\n@SYNOPSIS@\n"));
}

// Each command with its options, as the manual's entries show them.
const std::vector<std::pair<const char*, QStringList>> entries = {
    {"\\fBlist\\fR", {}},
    {"\\fBread\\fR",
     {"\\fB\\-d\\fR, \\fB\\-\\-device\\fR \\fISEL\\fR",
      "\\fB\\-o\\fR, \\fB\\-\\-output\\fR \\fIFILE\\fR.ftpl", "\\fB\\-\\-no\\-password\\fR",
      "\\fB\\-\\-show\\-password\\fR"}},
    {"\\fBwrite\\fR \\fITEMPLATE\\fR.ftpl",
     {"\\fB\\-\\-all\\fR", "\\fB\\-\\-no\\-verify\\fR",
      "\\fB\\-\\-pdf\\-password\\-file\\fR \\fIFILE\\fR", "\\fB\\-\\-clear\\-pdf\\-password\\fR"}},
    {"\\fBprovision\\fR \\fITEMPLATE\\fR.ftpl",
     {"\\fB\\-\\-log\\fR \\fIRUNS\\fR.csv", "\\fB\\-\\-count\\fR \\fIN\\fR",
      "\\fB\\-\\-log\\-no\\-bom\\fR"}},
    {"\\fBregenerate\\-pdf\\fR", {"\\fB\\-d\\fR, \\fB\\-\\-device\\fR \\fISEL\\fR"}},
    {"\\fBrestore\\fR", {"\\fB\\-y\\fR, \\fB\\-\\-yes\\fR"}},
    {"\\fBmode2\\fR", {"\\fB\\-y\\fR, \\fB\\-\\-yes\\fR"}},
    {"\\fBdoctor\\fR", {}},
    {"\\fBcompletion\\fR \\fISHELL\\fR", {}},
    {"\\fBhelp\\fR [\\fICOMMAND\\fR]", {}},
};

TEST(ManualPage, EveryCommandHasItsEntryWithItsOptionsAndEveryGlobalOptionIsThere) {
    // The made section holds the global options first and the commands after their heading; the
    // test cuts it there and checks each half by itself.
    const QString section = manualOptionsAndCommands();
    const qsizetype commandsAt = section.indexOf(".SH COMMANDS\n");
    // Fails at -1, when the heading is missing, and at 0, when no global options come before it.
    ASSERT_GT(commandsAt, 0);
    const QString global = section.left(commandsAt);
    for (const char* label :
         {"\\fB\\-\\-simulate\\fR[=\\fIN\\fR]", "\\fB\\-\\-json\\fR",
          "\\fB\\-v\\fR, \\fB\\-\\-verbose\\fR", "\\fB\\-\\-progress\\fR",
          "\\fB\\-\\-arrive\\-every\\fR \\fISECONDS\\fR", "\\fB\\-h\\fR, \\fB\\-\\-help\\fR",
          "\\fB\\-\\-help\\-all\\fR", "\\fB\\-V\\fR, \\fB\\-\\-version\\fR"}) {
        // The label has to fill the line after .TP, so an option merely mentioned in running text
        // does not count.
        EXPECT_TRUE(global.contains(QString(".TP\n") + label + "\n")) << label;
    }
    qsizetype previous = commandsAt;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString heading = QString(".TP\n") + entries[i].first + "\n";
        const qsizetype at = section.indexOf(heading, commandsAt);
        // A missing heading gives -1 and a misplaced one a position before the previous entry;
        // both fail this one comparison. It has to stop the test, since the position is used to
        // cut out the entry.
        ASSERT_GT(at, previous) << entries[i].first << ": missing or out of order";
        // An entry runs up to the next command's heading, the last one to the end of the section.
        // An option listed under another command therefore cannot satisfy the check.
        const qsizetype next = i + 1 < entries.size()
                                   ? section.indexOf(QString(".TP\n") + entries[i + 1].first + "\n")
                                   : section.size();
        const QString entry = section.mid(at, next - at);
        for (const QString& option : entries[i].second) {
            EXPECT_TRUE(entry.contains(".TP\n" + option + "\n"))
                << option.toStdString() << " under " << entries[i].first;
        }
        previous = at;
    }
    // An option that several commands take is told in full once, then referred to.
    EXPECT_EQ(section.count("picks the logger."), 1);
    EXPECT_TRUE(section.contains("\\fB\\-\\-device\\fR \\fISEL\\fR\nas for \\fBread\\fR.\n"));
}

TEST(ManualPage, GroffReadsTheMadePageWithoutAWarning) {
    const QString groff = QStandardPaths::findExecutable("groff");
    // The page can be checked just where groff is on the search path; elsewhere the test is
    // skipped, not failed.
    if (groff.isEmpty()) {
        GTEST_SKIP() << "groff is not installed";
    }
    QProcess process;
    // Runs the table preprocessor and the man macros with all warnings on and formatted output
    // suppressed, so what matters arrives on the error stream.
    process.start(groff, {"-t", "-man", "-ww", "-z", "-Tutf8"});
    ASSERT_TRUE(process.waitForStarted());
    // A bare page with both markers on lines of their own, so that all the made text goes through
    // groff.
    process.write(manualPage(".TH KELVANE-CLI 1\n.SH NAME\nkelvane-cli \\- x\n.SH SYNOPSIS\n"
                             "@SYNOPSIS@\n@COMMANDS@\n")
                      .toUtf8());
    // groff reads its input to the end, so without this it would go on waiting and the wait below
    // would time out.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished());
    // groff can warn and still exit with 0, so the error stream has to be empty as well.
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), QString());
}

} // namespace
