// Feeds arbitrary bytes to the INI reader. Besides crashes, hangs and undefined behaviour it
// checks two properties: every value of a readable text resolves or fails cleanly, and a
// document that the writer accepts reads back as the same document.
#include "templates/ini_reader.h"
#include "templates/ini_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_ini_reader: %s\n", what);
    std::abort();
}

void resolveEveryValue(const IniDocument& document) {
    for (const IniSection& section : document.sections()) {
        for (const IniEntry& entry : section.entries) {
            const auto value = document.value(section.name, entry.key);
            if (!value.ok() && value.error().isEmpty()) {
                fail("a value failed without a reason");
            }
            if (value.ok() && !entry.value.contains(u'%') && *value != entry.value) {
                fail("a value without a percent sign changed");
            }
        }
    }
}

void checkWriteAndReadBack(const IniDocument& document) {
    for (const QString& lineEnd : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        const auto text = writeIni(document, lineEnd);
        if (!text.ok()) {
            return;
        }
        const auto back = readIni(*text);
        if (!back.ok()) {
            fail("a written document cannot be read back");
        }
        if (!(*back == document)) {
            fail("a written document reads back differently");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto document = readIni(text);
    if (!document.ok()) {
        if (document.error().isEmpty()) {
            fail("a text was refused without a reason");
        }
        return 0;
    }
    resolveEveryValue(*document);
    checkWriteAndReadBack(*document);
    return 0;
}
