#pragma once

#include "settings/choice_lists.h"
#include "settings/setting_table.h"

#include <array>
#include <cstddef>
#include <tuple>

// The fields that templates and the window hold and the logger does not report: the PDF texts
// and lists, the H2 and L2 rules, and each rule's flag, violation type and violation time. A
// row here has no exchange with a logger: nothing reads, writes, compares, prints or logs it
// but the templates and the form.
struct TemplateOnlyRow {
    FieldValue SETTINGDATA::*field;
    TemplatePlace templatePlace;
    SettingControl control;
};

namespace template_only_rows {

// The names of one alarm rule's rows. A rule whose temperature the logger receives (H1, L1)
// takes that row from the settings table and leaves `temp` empty.
struct RuleFields {
    FieldValue SETTINGDATA::*enable, SETTINGDATA::*temp, SETTINGDATA::*type, SETTINGDATA::*hour,
        SETTINGDATA::*minute, SETTINGDATA::*second;
};
// The template keys, and the names the template check gives the violation time's parts.
struct RuleKeys {
    QStringView enable, temp, type, delay, hour, minute, second;
};
// `flag` is the control that a flag's failure names: the rule's check box, or its temperature
// entry for a rule without one; `variable` keeps the flag.
struct RuleControls {
    QStringView flag, variable, temp, type, hour, minute, second;
};
struct RuleNames {
    RuleFields fields;
    RuleKeys keys;
    RuleControls controls;
    InputField temperatureField;
    int rank; // the rule's base rank, in the template and in the form
};

} // namespace template_only_rows

inline constexpr std::array kTemplateOnlyTable = [] {
    using S = SETTINGDATA;
    using Taken = TemplatePlace::Taken;
    using Shows = SettingControl::Shows;
    namespace section = template_section;
    constexpr auto pdfText = [](FieldValue S::*field, QStringView key, int rank,
                                QStringView control, const char* labelTag, int formRank,
                                InputField checked) {
        return TemplateOnlyRow{field,
                               {section::pdf, key, Taken::Text, false, rank},
                               {.objectName = control,
                                .labelTag = labelTag,
                                .shows = Shows::Text,
                                .formRank = formRank,
                                .focusFor = checked,
                                .fieldName = key}};
    };
    constexpr auto pdfList = [](FieldValue S::*field, QStringView key, int rank,
                                QStringView control, int formRank, qsizetype (*listSize)()) {
        return TemplateOnlyRow{field,
                               {section::pdf, key, Taken::Text, false, rank},
                               {.objectName = control,
                                .shows = Shows::Position,
                                .formRank = formRank,
                                .fieldName = key,
                                .listSize = listSize}};
    };
    constexpr auto ruleList = [](FieldValue S::*field, QStringView key, Taken taken, int rank,
                                 QStringView name, QStringView control, int formRank,
                                 qsizetype (*listSize)()) {
        return TemplateOnlyRow{field,
                               {section::para, key, taken, false, rank},
                               {.objectName = control,
                                .shows = Shows::Position,
                                .formRank = formRank,
                                .fieldName = name,
                                .listSize = listSize}};
    };
    constexpr auto types = [] { return violationType().size(); };
    constexpr auto hours = [] { return HoursSelect().size(); };
    constexpr auto minutes = [] { return M_SSelect().size(); };
    // A rule's flag, its temperature where the logger does not receive it, its violation type
    // and the three parts of its violation time.
    constexpr auto ruleRows = [=](const template_only_rows::RuleNames& rule) {
        const int at = rule.rank;
        const TemplateOnlyRow flag{
            rule.fields.enable,
            {section::para, rule.keys.enable, Taken::WholeNumber, false, at + 1},
            {.objectName = rule.controls.flag,
             .shows = Shows::RuleFlag,
             .variable = rule.controls.variable,
             .formRank = at + 1,
             .fieldName = rule.keys.enable}};
        const TemplateOnlyRow temp{rule.fields.temp,
                                   {section::para, rule.keys.temp, Taken::Text, false, at + 2},
                                   {.objectName = rule.controls.temp,
                                    .shows = Shows::Tenths,
                                    .formRank = at + 2,
                                    .focusFor = rule.temperatureField,
                                    .fieldName = rule.keys.temp}};
        return std::array{
            flag,
            temp,
            ruleList(rule.fields.type, rule.keys.type, Taken::Text, at + 4, rule.keys.type,
                     rule.controls.type, at + 4, types),
            ruleList(rule.fields.hour, rule.keys.delay, Taken::Delay, at + 5, rule.keys.hour,
                     rule.controls.hour, at + 5, hours),
            ruleList(rule.fields.minute, rule.keys.delay, Taken::DelayPart, at + 5,
                     rule.keys.minute, rule.controls.minute, at + 6, minutes),
            ruleList(rule.fields.second, rule.keys.delay, Taken::DelayPart, at + 5,
                     rule.keys.second, rule.controls.second, at + 7, minutes),
        };
    };
    const auto h2 = ruleRows({
        .fields = {&S::h2enable, &S::h2temp, &S::h2type, &S::h2hour, &S::h2minute, &S::h2second},
        .keys = {u"h2enable", u"h2temp", u"h2type", u"h2delay", u"h2hour", u"h2minute",
                 u"h2second"},
        .controls = {u"h2button", u"chbth2", u"h2Entry", u"h2Drop", u"h2HourDrop", u"h2MinuteDrop",
                     u"h2SecondDrop"},
        .temperatureField = InputField::H2Temp,
        .rank = 200,
    });
    const auto h1 = ruleRows({
        .fields = {&S::h1enable, nullptr, &S::h1type, &S::h1hour, &S::h1minute, &S::h1second},
        .keys = {u"h1enable", {}, u"h1type", u"h1delay", u"h1hour", u"h1minute", u"h1second"},
        .controls =
            {u"h1Entry", u"chbth1", {}, u"h1Drop", u"h1HourDrop", u"h1MinuteDrop", u"h1SecondDrop"},
        .temperatureField = InputField::H1Temp,
        .rank = 210,
    });
    const auto l1 = ruleRows({
        .fields = {&S::l1enable, nullptr, &S::l1type, &S::l1hour, &S::l1minute, &S::l1second},
        .keys = {u"l1enable", {}, u"l1type", u"l1delay", u"l1hour", u"l1minute", u"l1second"},
        .controls =
            {u"l1Entry", u"chbtl1", {}, u"l1Drop", u"l1HourDrop", u"l1MinuteDrop", u"l1SecondDrop"},
        .temperatureField = InputField::L1Temp,
        .rank = 220,
    });
    const auto l2 = ruleRows({
        .fields = {&S::l2enable, &S::l2temp, &S::l2type, &S::l2hour, &S::l2minute, &S::l2second},
        .keys = {u"l2enable", u"l2temp", u"l2type", u"l2delay", u"l2hour", u"l2minute",
                 u"l2second"},
        .controls = {u"l2button", u"chbtl2", u"l2Entry", u"l2Drop", u"l2HourDrop", u"l2MinuteDrop",
                     u"l2SecondDrop"},
        .temperatureField = InputField::L2Temp,
        .rank = 230,
    });
    const std::array pdf{
        pdfText(&S::pdfCompanyName, u"pdfCompanyName", 110, u"pdfCompanyEntry", "PDF_COMPANY_NAME",
                70, InputField::PdfCompanyName),
        pdfText(&S::pdfurl, u"pdfurl", 120, u"pdfURLEntry", "PDF_URL", 80, InputField::PdfUrl),
        pdfText(&S::pdfTitle, u"pdfTitle", 130, u"pdfTitleEntry", "PDF_TITLE", 90,
                InputField::PdfTitle),
        pdfText(&S::pdfTitleColor, u"pdfTitleColor", 140, u"pdfTitleColorEntry", nullptr, 100,
                InputField::PdfTitleColor),
        pdfText(&S::pdfshipmentID, u"pdfshipmentID", 150, u"pdfShipmentIDEntry", "PDF_SHIPMENT_ID",
                110, InputField::PdfShipmentId),
        pdfList(&S::pdfLanguage, u"pdfLanguage", 160, u"languageDrop", 130,
                [] { return languageShowValue().size(); }),
        pdfList(&S::pdfTimeformat, u"pdfTimeformat", 170, u"timeFormateDrop", 140,
                [] { return timeFormatShowValue().size(); }),
    };
    // H1 and L1 take their temperature from the settings table: their second row is left out.
    constexpr std::size_t count = std::tuple_size_v<decltype(pdf)> +
                                  2 * std::tuple_size_v<decltype(h2)> +
                                  2 * (std::tuple_size_v<decltype(h1)> - 1);
    std::array<TemplateOnlyRow, count> rows{};
    std::size_t next = 0;
    const auto add = [&](const auto& from, bool withTemperature) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (i != 1 || withTemperature) {
                rows[next++] = from[i];
            }
        }
    };
    add(pdf, true);
    add(h2, true);
    add(h1, false);
    add(l1, false);
    add(l2, true);
    return rows;
}();
