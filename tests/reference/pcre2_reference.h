// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace reference {

// The identifier pattern exactly as the program defines it: '.' is any byte but a line feed.
inline constexpr std::string_view FILE_ID_PATTERN = "/d/(.+?)/view";

// make_direct_url computed the obvious way: a substring test for the host, then PCRE2 (byte mode,
// newline LF, no DOTALL) for the identifier. Slow and simple, the yardstick for the real one.
std::string make_direct_url(std::string_view input);

}  // namespace reference
