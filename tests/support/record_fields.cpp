/*
 * Lists the settings record's fields as pairs of a name and a member pointer, so that a test can
 * walk two records in one loop and name the field that differs. One table serves all three
 * functions: templateFields filters a copy of it, and recordField searches it in place. A field
 * missing from the table is therefore missing from the results of all three.
 */
#include "tests/support/record_fields.h"

#include <algorithm>
#include <stdexcept>
#include <string>

const std::vector<RecordField>& recordFields() {
    using S = SETTINGDATA;
    // Built on the first call and kept until the program ends, so the references that recordField
    // hands out into it stay valid.
    static const std::vector<RecordField> fields = {
        {"tempStyle", &S::tempStyle},
        {"recordInterval", &S::recordInterval},
        {"startDelay", &S::startDelay},
        {"startMode", &S::startMode},
        {"startTime", &S::startTime},
        {"timezone", &S::timezone},
        {"setKeyStopEnable", &S::setKeyStopEnable},
        {"pdfurl", &S::pdfurl},
        {"pdfCompanyName", &S::pdfCompanyName},
        {"pdfTitle", &S::pdfTitle},
        {"pdfTitleColor", &S::pdfTitleColor},
        {"pdfLanguage", &S::pdfLanguage},
        {"pdfTimeformat", &S::pdfTimeformat},
        {"pdfshipmentID", &S::pdfshipmentID},
        {"pdfPassword", &S::pdfPassword},
        {"h2enable", &S::h2enable},
        {"h2temp", &S::h2temp},
        {"h2type", &S::h2type},
        {"h2hour", &S::h2hour},
        {"h2minute", &S::h2minute},
        {"h2second", &S::h2second},
        {"h1enable", &S::h1enable},
        {"h1temp", &S::h1temp},
        {"h1humi", &S::h1humi},
        {"h1type", &S::h1type},
        {"h1hour", &S::h1hour},
        {"h1minute", &S::h1minute},
        {"h1second", &S::h1second},
        {"l1enable", &S::l1enable},
        {"l1temp", &S::l1temp},
        {"l1humi", &S::l1humi},
        {"l1type", &S::l1type},
        {"l1hour", &S::l1hour},
        {"l1minute", &S::l1minute},
        {"l1second", &S::l1second},
        {"l2enable", &S::l2enable},
        {"l2temp", &S::l2temp},
        {"l2type", &S::l2type},
        {"l2hour", &S::l2hour},
        {"l2minute", &S::l2minute},
        {"l2second", &S::l2second},
    };
    return fields;
}

std::vector<RecordField> templateFields() {
    // A copy, because the erasing below must leave the shared table whole.
    std::vector<RecordField> fields = recordFields();
    std::erase_if(fields, [](const RecordField& field) {
        // As a string_view the name is compared by its characters; two plain char pointers would
        // be compared by address.
        const std::string_view name = field.name;
        return name == "setKeyStopEnable" || name == "startTime";
    });
    return fields;
}

const RecordField& recordField(std::string_view name) {
    const auto& fields = recordFields();
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const RecordField& field) { return field.name == name; });
    if (found == fields.end()) {
        // The result is a reference, which has no value for "not found", so an unknown name has to
        // throw.
        throw std::invalid_argument("the settings record has no field " + std::string(name));
    }
    return *found;
}
