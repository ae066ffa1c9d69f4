/*
 * Turns a document into INI text, section by section, checking each name, key and value just
 * before it is added. The text is handed out only at the end, so a failure part-way drops what was
 * built so far.
 */
#include "templates/ini_writer.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

Status checkSectionName(const QString& name) {
    if (name.isEmpty() || name.contains(u'\n') || name.contains(u'\r')) {
        return Failure{
            QCoreApplication::translate("IniFile", "The section name \"%1\" cannot be written")
                .arg(name)};
    }
    return Status::success();
}

Status checkKey(const QString& key) {
    // The first character may not be one that the reader would take for a header, a comment or a
    // separator. The pattern needs at least one character, so an empty key is refused before
    // back() is called. "$" also matches before a final line feed, which the isSpace test then
    // catches.
    static const QRegularExpression readable(QStringLiteral("^[^\\s\\[#;=:][^=:\\r\\n]*$"));
    if (!readable.match(key).hasMatch() || key.back().isSpace()) {
        return Failure{
            QCoreApplication::translate("IniFile", "The key \"%1\" cannot be written").arg(key)};
    }
    return Status::success();
}

QString valueText(const QString& value, const QString& lineEnd) {
    QString text = value;
    // CR LF goes first, or it would count as two breaks. With LF line ends "a\r\nb" becomes "a\nb"
    // and then "a\n\tb"; the tab sets the second line deeper than its key, which makes it a
    // continuation.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), lineEnd + u'\t');
    return text;
}

} // namespace

Status checkPercentRule(const QString& value) {
    static const QRegularExpression reference(QStringLiteral("%\\(([^)]+)\\)s"));
    QString rest = value;
    rest.remove(QStringLiteral("%%"));
    rest.remove(reference);
    const qsizetype stray = rest.indexOf(u'%');
    if (stray >= 0) {
        return Failure{
            QCoreApplication::translate(
                "IniFile",
                "The value \"%1\" holds a percent sign that is neither %% nor part of %(name)s")
                .arg(value)};
    }
    return Status::success();
}

Outcome<QString> writeIni(const IniDocument& document, const QString& lineEnd) {
    QString text;
    for (const IniSection& section : document.sections()) {
        if (auto status = checkSectionName(section.name); !status) {
            return status.failure();
        }
        text += u'[' + section.name + u']' + lineEnd;
        for (const IniEntry& entry : section.entries) {
            const QString key = entry.key.toLower();
            if (auto status = checkKey(key); !status) {
                return status.failure();
            }
            if (auto status = checkPercentRule(entry.value); !status) {
                return status.failure();
            }
            text += key + QStringLiteral(" = ") + valueText(entry.value, lineEnd) + lineEnd;
        }
        text += lineEnd;
    }
    return text;
}
