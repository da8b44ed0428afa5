// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "byte_search.h"

namespace direct_link::detail {

// make_direct_url on a chosen search; the public one runs on vectorised_search.
template <class Search>
std::string make_direct_url(std::string_view input);

extern template std::string make_direct_url<portable_search>(std::string_view);
extern template std::string make_direct_url<vectorised_search>(std::string_view);

}  // namespace direct_link::detail
