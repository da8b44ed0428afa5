// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace direct_link::detail {

inline constexpr std::size_t npos = std::string_view::npos;

// What find_watching saw: where its needle starts, and whether the watched one started earlier.
struct sighting {
    std::size_t at;
    bool watched_before;

    friend bool operator==(const sighting&, const sighting&) = default;
};

// How a search reads the text: through the standard library, or 64 bytes a step with vectors (x86's
// AVX2, 64-bit Arm's NEON, or WebAssembly's SIMD128). The vectorised form needs needles of at
// least two bytes; on an x86 processor without AVX2, or a target with none of them, it is the
// portable one.
enum class search_form { portable, vectorised };

// The substring searches the conversion is built on. Both forms give the same answers; the tests
// hold them to it.
template <search_form form>
struct byte_search {
    // Where `needle` first starts at or after `from`, or npos.
    static std::size_t find(std::string_view haystack, std::string_view needle, std::size_t from);

    // Where `needle` or a line feed first starts at or after `from`, whichever comes first, or
    // npos. `needle` must not hold a line feed.
    static std::size_t find_in_line(std::string_view haystack, std::string_view needle,
                                    std::size_t from);

    // Where `needle` first starts at or after `from` (npos if nowhere), and whether `watched`
    // starts anywhere from `from` to just before there: one pass for two needles. Like `find`, it
    // stops near that occurrence of `needle`, so that calls from ever later places read each byte
    // a bounded number of times.
    static sighting find_watching(std::string_view haystack, std::string_view needle,
                                  std::string_view watched, std::size_t from);
};

// What the vectorised form runs here: "AVX2", "NEON", "SIMD128", or "portable" (the portable
// form's code).
const char* vectorised_form_runs();

using portable_search = byte_search<search_form::portable>;
using vectorised_search = byte_search<search_form::vectorised>;

extern template struct byte_search<search_form::portable>;
extern template struct byte_search<search_form::vectorised>;

}  // namespace direct_link::detail
