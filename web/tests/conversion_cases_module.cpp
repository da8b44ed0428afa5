// SPDX-License-Identifier: MIT
// The conversion's table of cases, the native tests' own, as a WebAssembly module: the page's
// tests read each case from here and run it through the page's module.
#include <cstddef>

#include "conversion_cases.h"

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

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
