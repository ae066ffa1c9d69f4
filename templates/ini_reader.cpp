#include "templates/ini_reader.h"

#include <QCoreApplication>
#include <QStringView>

namespace {

// White space as the file format counts it: the Unicode blanks and line separators, and the
// four information separators U+001C to U+001F.
bool isBlank(QChar c) {
    return c.isSpace() || (c.unicode() >= 0x1c && c.unicode() <= 0x1f);
}

QStringView stripped(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isBlank(text.at(end - 1))) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

qsizetype indentOf(QStringView line) {
    qsizetype indent = 0;
    while (indent < line.size() && isBlank(line.at(indent))) {
        ++indent;
    }
    return indent;
}

// The lines of a text, one at a time, as views into it: a line ends at CR LF, LF or CR.
class LineCursor {
  public:
    explicit LineCursor(QStringView text) : text_(text) {}

    std::optional<QStringView> next() {
        if (position_ >= text_.size()) {
            return std::nullopt;
        }
        const qsizetype start = position_;
        qsizetype end = start;
        while (end < text_.size() && text_.at(end) != u'\n' && text_.at(end) != u'\r') {
            ++end;
        }
        position_ = end + 1;
        if (end + 1 < text_.size() && text_.at(end) == u'\r' && text_.at(end + 1) == u'\n') {
            ++position_;
        }
        return text_.sliced(start, end - start);
    }

  private:
    QStringView text_;
    qsizetype position_ = 0;
};

// The section name of a header line: the text between the opening "[" and the last "]".
std::optional<QString> headerName(QStringView content) {
    if (!content.startsWith(u'[')) {
        return std::nullopt;
    }
    const qsizetype close = content.lastIndexOf(u']');
    if (close < 2) {
        return std::nullopt;
    }
    return content.sliced(1, close - 1).toString();
}

// How many lines could be section headers: those whose first character but blanks is "[".
qsizetype possibleHeaders(QStringView text) {
    qsizetype count = 0;
    bool lineStart = true;
    for (const QChar c : text) {
        if (lineStart && c == u'[') {
            ++count;
        }
        lineStart = c == u'\n' || c == u'\r' || (lineStart && isBlank(c));
    }
    return count;
}

class Reader {
  public:
    Outcome<IniDocument> read(const QString& text) {
        document_.reserveSections(possibleHeaders(text));
        LineCursor lines(text);
        qsizetype number = 0;
        while (const auto line = lines.next()) {
            if (auto status = takeLine(*line, ++number); !status) {
                return status.failure();
            }
        }
        flushValue();
        return std::move(document_);
    }

  private:
    Status takeLine(QStringView line, qsizetype number) {
        const QStringView content = stripped(line);
        if (content.startsWith(u'#') || content.startsWith(u';')) {
            return Status::success();
        }
        if (content.isEmpty()) {
            if (!currentKey_.isEmpty()) {
                ++emptyLinesInValue_;
            }
            return Status::success();
        }
        const qsizetype indent = indentOf(line);
        if (!currentKey_.isEmpty() && indent > keyIndent_) {
            // Empty lines within a value are kept once more of the value follows them.
            value_.resize(value_.size() + emptyLinesInValue_ + 1, u'\n');
            value_.append(content);
            emptyLinesInValue_ = 0;
            return Status::success();
        }
        keyIndent_ = indent;
        if (const auto name = headerName(content)) {
            return openSection(*name, number);
        }
        if (currentSection_.isNull()) {
            return fail(number, QCoreApplication::translate(
                                    "IniFile", "a line stands before the first section header"));
        }
        return takeKeyLine(content, number);
    }

    Status openSection(const QString& name, qsizetype number) {
        flushValue();
        if (!document_.addSection(name)) {
            return fail(number,
                        QCoreApplication::translate("IniFile", "the section [%1] is given twice")
                            .arg(name));
        }
        currentSection_ = name;
        return Status::success();
    }

    Status takeKeyLine(QStringView content, qsizetype number) {
        const qsizetype equals = content.indexOf(u'=');
        const qsizetype colon = content.indexOf(u':');
        const qsizetype separator = equals < 0 ? colon : (colon < 0 ? equals : qMin(equals, colon));
        if (separator < 0) {
            return fail(number, QCoreApplication::translate(
                                    "IniFile", "the line is neither a section header, a key line, "
                                               "a comment nor a continuation"));
        }
        const QString key = stripped(content.first(separator)).toString().toLower();
        if (key.isEmpty()) {
            return fail(number, QCoreApplication::translate("IniFile", "the key line has no key"));
        }
        flushValue();
        if (document_.entry(currentSection_, key) != nullptr) {
            return fail(number, QCoreApplication::translate(
                                    "IniFile", "the key \"%1\" is given twice in section [%2]")
                                    .arg(key, currentSection_));
        }
        currentKey_ = key;
        value_ = stripped(content.sliced(separator + 1)).toString();
        emptyLinesInValue_ = 0;
        return Status::success();
    }

    // Stores the value gathered for the current key; empty lines at its end are dropped.
    void flushValue() {
        if (currentKey_.isEmpty()) {
            return;
        }
        document_.setValue(currentSection_, currentKey_, value_);
        currentKey_.clear();
        value_.clear();
        emptyLinesInValue_ = 0;
    }

    static Failure fail(qsizetype number, const QString& why) {
        return Failure{QCoreApplication::translate("IniFile", "Line %1: %2").arg(number).arg(why)};
    }

    IniDocument document_;
    QString currentSection_;
    QString currentKey_;
    QString value_;                   // the value so far, continuation lines joined
    qsizetype emptyLinesInValue_ = 0; // empty lines since the value's last line
    qsizetype keyIndent_ = 0;
};

} // namespace

Outcome<IniDocument> readIni(const QString& text) {
    return Reader().read(text);
}
