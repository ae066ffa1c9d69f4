/*
 * Joins the two setting tables into one list of field rows and derives two ordered views from it,
 * one for the form and one for templates. Each view is filtered and sorted on first use and then
 * kept, so the returned references and row pointers stay valid until static objects are destroyed.
 */
#include "settings/form_rows.h"

#include <algorithm>

namespace {

std::vector<FieldRow> allRows() {
    std::vector<FieldRow> rows;
    // Bound by reference because the field row keeps addresses inside the table entry; a copy
    // would leave them dangling.
    for (const SettingRow& row : kSettingTable) {
        rows.push_back({row.field, &row.templatePlace, &row.control, &row});
    }
    for (const TemplateOnlyRow& row : kTemplateOnlyTable) {
        rows.push_back({row.field, &row.templatePlace, &row.control, nullptr});
    }
    return rows;
}

template <class Kept, class Rank> std::vector<FieldRow> rowsRanked(Kept kept, Rank rank) {
    std::vector<FieldRow> rows = allRows();
    std::erase_if(rows, [&](const FieldRow& row) { return !kept(row); });
    // Rows of equal rank keep table order, logger settings before template-only rows.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const FieldRow& a, const FieldRow& b) { return rank(a) < rank(b); });
    return rows;
}

} // namespace

const std::vector<FieldRow>& formRows() {
    static const std::vector<FieldRow> rows = rowsRanked(
        [](const FieldRow& row) {
            return row.control->kind == SettingControl::Kind::Placed &&
                   row.control->shows != SettingControl::Shows::Nothing;
        },
        [](const FieldRow& row) { return row.control->formRank; });
    return rows;
}

const std::vector<FieldRow>& templateRows() {
    static const std::vector<FieldRow> rows =
        rowsRanked([](const FieldRow& row) { return !row.templatePlace->key.isEmpty(); },
                   [](const FieldRow& row) { return row.templatePlace->rank; });
    return rows;
}

const FieldRow* formRowCheckedAs(InputField field) {
    const std::vector<FieldRow>& rows = formRows();
    const auto found = std::find_if(rows.begin(), rows.end(), [field](const FieldRow& row) {
        // If several rows name the field, the first in form order wins.
        return row.control->focusFor == field;
    });
    return found != rows.end() ? &*found : nullptr;
}
