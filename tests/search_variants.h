// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "direct_link_detail.h"

// The conversion on each of its two searches, so that every table runs on both.
struct search_variant {
    const char* name;
    std::string (*convert)(std::string_view);
};

inline constexpr search_variant search_variants[] = {
    {"portable", &direct_link::detail::make_direct_url<direct_link::detail::portable_search>},
    {"vectorised", &direct_link::detail::make_direct_url<direct_link::detail::vectorised_search>},
};

inline void PrintTo(const search_variant& variant, std::ostream* out) {
    *out << variant.name;
}

inline std::string variant_name(const testing::TestParamInfo<search_variant>& info) {
    return info.param.name;
}
