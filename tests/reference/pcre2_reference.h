// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace reference {

// The identifier pattern exactly as the program defines it: '.' is any byte but a line feed.
inline constexpr std::string_view FILE_ID_PATTERN = "/d/(.+?)/view";

// make_direct_url computed the obvious way: a substring test for the host, then PCRE2 (byte mode,
// newline LF, no DOTALL) for the identifier. Slow and simple, the yardstick for the real one.
std::string make_direct_url(std::string_view input);

// The same rule on the engines that a program in a hurry would reach for, for the benchmark:
// PCRE2 with its JIT, and RE2. Where an engine gives up (PCRE2's match limit), engine_gave_up.
std::string make_direct_url_pcre2_jit(std::string_view input);
std::string make_direct_url_re2(std::string_view input);

struct engine_gave_up : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace reference
