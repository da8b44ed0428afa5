// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "direct_link_detail.h"

// The conversion on each of its two searches, so that every table runs on both.
struct conversion_path {
    const char* name;
    std::string (*convert)(std::string_view);
};

inline constexpr conversion_path conversion_paths[] = {
    {"portable", &direct_link::detail::make_direct_url<direct_link::detail::portable_search>},
    {"vectorised", &direct_link::detail::make_direct_url<direct_link::detail::vectorised_search>},
};

inline void PrintTo(const conversion_path& path, std::ostream* out) {
    *out << path.name;
}

inline std::string path_name(const testing::TestParamInfo<conversion_path>& info) {
    return info.param.name;
}
