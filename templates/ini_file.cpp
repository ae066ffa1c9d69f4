/*
 * Joins file access, text decoding and the INI rules into one read and one write. Reading takes
 * the bytes within the size limit, decodes them and parses the text; writing runs the other way.
 * Each step starts only when the one before succeeded, and the first failure is handed back.
 */
#include "templates/ini_file.h"

#include "files/system_text.h"
#include "templates/ini_file_input.h"
#include "templates/ini_reader.h"
#include "templates/ini_writer.h"

#include <QCoreApplication>

namespace {

Outcome<QString> decodeText(const QByteArray& bytes, const QString& path) {
    std::optional<QString> text = decodeSystemText(bytes);
    if (!text) {
        return Failure{QCoreApplication::translate(
                           "TemplateFile", "The file %1 holds bytes that are not valid text")
                           .arg(path)};
    }
    return *std::move(text);
}

Outcome<QByteArray> encodeText(const QString& text, const QString& path) {
    std::optional<QByteArray> bytes = encodeSystemText(text);
    if (!bytes) {
        return Failure{
            QCoreApplication::translate(
                "TemplateFile", "The text for %1 holds a character the encoding cannot hold")
                .arg(path)};
    }
    return *std::move(bytes);
}

// The file's text; its bytes are let go once decoded, before the text is read.
Outcome<QString> readText(const QString& path) {
    const auto bytes = readRegularFile(path, maxIniFileBytes);
    if (!bytes) {
        return bytes.failure();
    }
    return decodeText(*bytes, path);
}

} // namespace

Outcome<IniDocument> readIniFile(const QString& path) {
    auto text = readText(path);
    if (!text) {
        return text.failure();
    }
    auto document = readIni(*text);
    if (!document) {
        // The reader's failures know only a line number, so the path is put in front; those from
        // decodeText already name it.
        return Failure{QStringLiteral("%1: %2").arg(path, document.error())};
    }
    return document;
}

Status writeIniFile(const QString& path, const IniDocument& document, const WriteFilter& filter) {
    // The whole text is built, checked and encoded in memory first, so a refused value or
    // character ends the write before the target is touched.
    auto text = writeIni(document);
    if (!text) {
        return text.failure();
    }
    auto bytes = encodeText(*text, path);
    if (!bytes) {
        return bytes.failure();
    }
    return replaceFileWhole(path, *bytes, filter);
}
