// SPDX-License-Identifier: MIT
// The native tests' own tables of cases and checks of the searches, as a WebAssembly module: the
// page's tests read each case from here and run it through the page's module, and have the
// searches, as WebAssembly runs them, held to each other here. The tables of what is shown and
// kept (what is drawn of identifiers, parts of them selected, pasted line breaks) are read here
// too, column by column.
#include <cstddef>
#include <string>

#include "byte_search.h"
#include "conversion_cases.h"
#include "search_agreement.h"
#include "shown_text_cases.h"
#include "wasm_export.h"

namespace {

const conversion_table::conversion_case& at(std::size_t i) {
    return conversion_table::cases[i];
}

}  // namespace

EXPORT(case_count) std::size_t case_count() {
    return std::size(conversion_table::cases);
}

// NUL-terminated.
EXPORT(case_name) const char* case_name(std::size_t i) {
    return at(i).name;
}

EXPORT(case_input) const char* case_input(std::size_t i) {
    return at(i).input.data();
}

EXPORT(case_input_size) std::size_t case_input_size(std::size_t i) {
    return at(i).input.size();
}

EXPORT(case_expected) const char* case_expected(std::size_t i) {
    return at(i).expected.data();
}

EXPORT(case_expected_size) std::size_t case_expected_size(std::size_t i) {
    return at(i).expected.size();
}

// The input of case i inside long text k of those that the native tests use, where the
// vectorised search reads it with its vectors; valid until the next call.
EXPORT(long_text_count) std::size_t long_text_count() {
    return std::size(conversion_table::long_text_offsets);
}

EXPORT(case_in_long_text) const char* case_in_long_text(std::size_t i, std::size_t k) {
    static std::string text;
    text = conversion_table::in_a_long_text(at(i).input, conversion_table::long_text_offsets[k]);
    return text.data();
}

EXPORT(case_in_long_text_size) std::size_t case_in_long_text_size(std::size_t i, std::size_t k) {
    return conversion_table::in_a_long_text(at(i).input, conversion_table::long_text_offsets[k])
        .size();
}

// What the vectorised search runs here: "SIMD128", or "portable" in a module built without SIMD.
EXPORT(vectorised_form_runs) const char* vectorised_form_runs() {
    return direct_link::detail::vectorised_form_runs();
}

// Where the vectorised search first disagrees with the portable one, or "" (NUL-terminated).
EXPORT(search_disagreement) const char* search_disagreement() {
    static std::string found;
    found = search_agreement::first_disagreement_in_find();
    if (found.empty()) {
        found = search_agreement::first_disagreement_in_find_watching();
    }
    return found.c_str();
}

namespace {

// Table 0: the identifiers, with what is drawn of each; table 1: the pasted texts, with what the
// field keeps; table 2: parts of identifiers selected, with what a copy gives. Column 0 is the
// one, column 1 the other. Their numbers: whether table 0's case warns; table 2's begin and end.
std::size_t text_case_count_of(std::size_t table) {
    switch (table) {
        case 0:
            return std::size(shown_text_table::shown_cases);
        case 1:
            return std::size(shown_text_table::field_cases);
        default:
            return std::size(shown_text_table::selection_cases);
    }
}

const std::string& text_case_column(std::size_t table, std::size_t i, std::size_t column) {
    switch (table) {
        case 0: {
            const auto& c = shown_text_table::shown_cases[i];
            return column == 0 ? c.file_gdrive : c.shown;
        }
        case 1: {
            const auto& c = shown_text_table::field_cases[i];
            return column == 0 ? c.pasted : c.kept;
        }
        default: {
            const auto& c = shown_text_table::selection_cases[i];
            return column == 0 ? c.file_gdrive : c.copied;
        }
    }
}

const char* text_case_name_of(std::size_t table, std::size_t i) {
    switch (table) {
        case 0:
            return shown_text_table::shown_cases[i].name;
        case 1:
            return shown_text_table::field_cases[i].name;
        default:
            return shown_text_table::selection_cases[i].name;
    }
}

}  // namespace

EXPORT(text_case_count) std::size_t text_case_count(std::size_t table) {
    return text_case_count_of(table);
}

EXPORT(text_case_name) const char* text_case_name(std::size_t table, std::size_t i) {
    return text_case_name_of(table, i);
}

EXPORT(text_case) const char* text_case(std::size_t table, std::size_t i, std::size_t column) {
    return text_case_column(table, i, column).data();
}

EXPORT(text_case_size)
std::size_t text_case_size(std::size_t table, std::size_t i, std::size_t column) {
    return text_case_column(table, i, column).size();
}

EXPORT(text_case_number)
std::size_t text_case_number(std::size_t table, std::size_t i, std::size_t n) {
    if (table == 0) {
        return shown_text_table::shown_cases[i].warns;
    }
    const auto& c = shown_text_table::selection_cases[i];
    return n == 0 ? c.begin : c.end;
}
